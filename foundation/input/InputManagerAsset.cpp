/*
 * Turns the JSON asset into the engine's table of axes, stopping at the first problem with an
 * exception. Load fetches the JSON and hands it to Parse, which walks the array in order. For each
 * element Parse makes an EntryReader, lets ReadEntry fill a definition through it, compares the
 * name with the entries already in the table and only then adds it. The reader carries the message
 * prefix, so its Fail can place an error found at any step. Since the table is returned by value
 * at the end, a failed read leaves no partial table behind.
 */
#include "foundation/input/InputManagerAsset.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "platform/input/KeyCodeNames.h"
#include "platform/resources/Resources.h"
#include "platform/text/Format.h"

namespace App {
namespace {

using Engine::InputAxisDefinition;
using Engine::InputAxisType;
using Engine::KeyCode;
using Engine::MouseAxis;

// Names are compared exactly, so "mousemovement" is refused. The failure message lists the choices
// in this order.
constexpr std::array<std::pair<std::string_view, InputAxisType>, 2> typeNames{{
    {"KeyOrMouseButton", InputAxisType::KeyOrMouseButton},
    {"MouseMovement", InputAxisType::MouseMovement},
}};

constexpr std::array<std::pair<std::string_view, MouseAxis>, 3> mouseAxisNames{{
    {"X", MouseAxis::X},
    {"Y", MouseAxis::Y},
    {"ScrollWheel", MouseAxis::ScrollWheel},
}};

// ReadEntry refuses these in a mouse-movement entry. A new key field needs a place here, in
// knownFields and among the Read calls of ReadEntry.
constexpr std::array<std::string_view, 4> keyFields{"negativeKey", "positiveKey", "altNegativeKey", "altPositiveKey"};

// A field the reader does not know is a typo that would otherwise leave its value at the default unseen.
constexpr std::array<std::string_view, 11> knownFields{
    "name", "type", "negativeKey", "positiveKey", "altNegativeKey", "altPositiveKey",
    "gravity", "sensitivity", "snap", "invert", "mouseAxis"};

// One entry of the asset, read strictly: every problem throws with the asset's path and the entry.
class EntryReader {
public:
    EntryReader(const nlohmann::json& json, std::string_view path, std::size_t index)
        : json(json), where(Engine::Format("'{0}': axes[{1}]", path, index)) {}

    // Does not return, so code after a check may use the pointer or optional that the check has
    // tested.
    [[noreturn]] void Fail(std::string_view problem) const {
        throw InputManagerAssetError(Engine::Format("{0}: {1}", where, problem));
    }

    // Must run before the other readers: it establishes that the entry is an object and adds the
    // name to the message prefix. Errors raised here carry just the index, as in axes[3]; later
    // ones read axes[3] ("Jump").
    std::string Name() {
        if (!json.is_object()) Fail("an entry must be an object");
        const nlohmann::json* name = Field("name");
        if (!name) Fail("the entry has no \"name\"");
        if (!name->is_string()) Fail("field 'name' must be a string");
        std::string value = name->get<std::string>();
        if (value.empty()) Fail("field 'name' must not be empty");
        where += Engine::Format(" (\"{0}\")", value);
        return value;
    }

    void RequireKnownFields() const {
        for (const auto& [field, value] : json.items())
            if (std::find(knownFields.begin(), knownFields.end(), field) == knownFields.end())
                Fail(Engine::Format("unknown field '{0}'", field));
    }

    bool Has(std::string_view field) const { return Field(field) != nullptr; }

    // An absent field leaves value as it came in, which is how a default survives; the other
    // overloads do the same. An explicit null is not absent and fails the type check. Zero is
    // accepted.
    void Read(std::string_view field, float& value) const {
        const nlohmann::json* node = Field(field);
        if (!node) return;
        if (!node->is_number()) Fail(Engine::Format("field '{0}' must be a number", field));
        value = node->get<float>();
        if (value < 0.0f) Fail(Engine::Format("field '{0}' must not be negative", field));
    }

    void Read(std::string_view field, bool& value) const {
        const nlohmann::json* node = Field(field);
        if (!node) return;
        if (!node->is_boolean()) Fail(Engine::Format("field '{0}' must be true or false", field));
        value = node->get<bool>();
    }

    void Read(std::string_view field, KeyCode& value) const {
        const nlohmann::json* node = Field(field);
        if (!node) return;
        const std::string name = Text(field, *node);
        std::optional<KeyCode> key = Engine::KeyCodeNames::Find(name);
        if (!key) Fail(Engine::Format("field '{0}': unknown key name \"{1}\"", field, name));
        value = *key;
    }

    template <class E, std::size_t N>
    void Read(std::string_view field, E& value, const std::array<std::pair<std::string_view, E>, N>& names) const {
        const nlohmann::json* node = Field(field);
        if (!node) return;
        const std::string name = Text(field, *node);
        for (const auto& [candidate, candidateValue] : names) {
            if (candidate == name) {
                value = candidateValue;
                return;
            }
        }
        // Reached only when no name matched; the choices are joined for the message, as in "X, Y,
        // ScrollWheel".
        std::string known;
        for (const auto& [candidate, unused] : names) known += (known.empty() ? "" : ", ") + std::string(candidate);
        Fail(Engine::Format("field '{0}': \"{1}\" is not one of {2}", field, name, known));
    }

private:
    // Null means the field is absent. Otherwise the pointer leads into the JSON itself, not to a
    // copy.
    const nlohmann::json* Field(std::string_view field) const {
        auto it = json.find(field);
        return it == json.end() ? nullptr : &*it;
    }

    std::string Text(std::string_view field, const nlohmann::json& node) const {
        if (!node.is_string()) Fail(Engine::Format("field '{0}' must be a string", field));
        return node.get<std::string>();
    }

    // Held by reference, so a reader must not outlive the JSON it was made from.
    const nlohmann::json& json;
    std::string where;
};

// The order matters: the name comes first to label later errors, and the type is read before the
// checks that depend on it. With "type" left out the entry counts as a key entry, so a "mouseAxis"
// in it is refused.
InputAxisDefinition ReadEntry(EntryReader& reader) {
    InputAxisDefinition d;
    d.name = reader.Name();
    reader.RequireKnownFields();
    reader.Read("type", d.type, typeNames);
    const bool mouse = d.type == InputAxisType::MouseMovement;
    for (std::string_view field : keyFields)
        if (mouse && reader.Has(field)) reader.Fail(Engine::Format("a mouse-movement entry has no '{0}'", field));
    if (!mouse && reader.Has("mouseAxis")) reader.Fail("'mouseAxis' belongs to mouse-movement entries");
    reader.Read("negativeKey", d.negativeKey);
    reader.Read("positiveKey", d.positiveKey);
    reader.Read("altNegativeKey", d.altNegativeKey);
    reader.Read("altPositiveKey", d.altPositiveKey);
    reader.Read("gravity", d.gravity);
    reader.Read("sensitivity", d.sensitivity);
    reader.Read("snap", d.snap);
    reader.Read("invert", d.invert);
    reader.Read("mouseAxis", d.mouseAxis, mouseAxisNames);
    return d;
}

}  // namespace

Engine::InputManagerTable InputManagerAsset::Load(std::string_view path) {
    // Existence is tested apart from loading so that the message can tell a missing asset from an
    // unreadable one.
    if (!Engine::Resources::Exists(path))
        throw InputManagerAssetError(Engine::Format("'{0}': the input-manager asset is missing", path));
    std::optional<nlohmann::json> json = Engine::Resources::LoadJson(path);
    if (!json) throw InputManagerAssetError(Engine::Format("'{0}': the input-manager asset is not readable JSON", path));
    return Parse(*json, path);
}

Engine::InputManagerTable InputManagerAsset::Parse(const nlohmann::json& json, std::string_view path) {
    const auto axes = json.find("axes");  // end() for JSON that is not an object
    if (axes == json.end() || !axes->is_array())
        throw InputManagerAssetError(Engine::Format("'{0}': the asset needs an \"axes\" array", path));
    Engine::InputManagerTable table;
    for (std::size_t i = 0; i < axes->size(); ++i) {
        EntryReader reader((*axes)[i], path, i);
        InputAxisDefinition definition = ReadEntry(reader);
        // The engine allows several entries under one name; the game's table gives each control one entry,
        // so a second one is a copy-and-paste slip that would silently add keys to another control.
        const auto& entries = table.Entries();
        auto same = std::find_if(entries.begin(), entries.end(),
                                 [&](const InputAxisDefinition& e) { return e.name == definition.name; });
        // The reported index relies on the table keeping entries in the order they were added.
        // Each earlier element was either added or ended the parse, so table positions match asset
        // indices: repeating the first entry's name reports axes[0].
        if (same != entries.end())
            reader.Fail(Engine::Format("the name is already taken by axes[{0}]", same - entries.begin()));
        table.Add(std::move(definition));
    }
    return table;
}

}  // namespace App
