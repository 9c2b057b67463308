/*
 * Holds a font that is either bitmap or dynamic, told apart by whether an engine font is stored.
 */
#include "platform/ui/kit/KitFont.h"

#include <stdexcept>

#include "platform/text/Format.h"

namespace Engine {

KitFont::KitFont(std::string fontName, int size) : name(std::move(fontName)), defaultSize(size) {
    // The message uses the member, since the parameter has already been moved from.
    if (size < 1) throw std::invalid_argument(Format("Font \"{0}\": size {1} is not valid", name, size));
}

KitFont::KitFont(std::string fontName, Engine::Font font, Engine::FontStyle style, int size)
    : KitFont(std::move(fontName), size) {
    // The delegated constructor has checked the size by now.
    dynamicFont = std::move(font);
    dynamicStyle = style;
}

const Engine::Font& KitFont::DynamicFont() const {
    if (!dynamicFont) throw std::logic_error(Format("Font \"{0}\" is a bitmap font", name));
    return *dynamicFont;
}

}  // namespace Engine
