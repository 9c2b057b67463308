#pragma once

#include <string>

namespace Engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// A font by name, as the widgets and the back end know it; the style lives on the label.
class Font {
public:
    Font() = default;
    explicit Font(std::string name) : name(std::move(name)) {}

    const std::string& Name() const { return name; }
    bool operator==(const Font&) const = default;

private:
    std::string name = "Default";
};

}  // namespace Engine
