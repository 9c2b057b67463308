/*
 * Turns a type's raw runtime name into a readable one, falling back to the raw name when
 * demangling fails.
 */
#include "foundation/helpers/TypeNames.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace App {

std::string TypeNames::Full(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc, hence free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace App
