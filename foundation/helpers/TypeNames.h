#pragma once

#include <string>
#include <typeinfo>

namespace App {

// Full, namespace-qualified type names for log messages ("App::Health").
class TypeNames {
public:
    static std::string Full(const std::type_info& type);

    template <class T>
    static std::string Of() {
        return Full(typeid(T));
    }
};

}  // namespace App
