/*
 * Turns a JSON asset into four lists of fight moves. Load passes each list's field name to
 * ReadList, which builds the entries through ReadMove and keeps those that have something to play.
 * Optional fields are read only when present, so an absent one keeps its struct's default. Find
 * returns pointers into the lists, so a list must not grow or be reordered while such a pointer is
 * held.
 */
#include "combat/fight/FightMovementDefinitions.h"

#include "platform/core/Debug.h"
#include "platform/resources/JsonReader.h"
#include "platform/resources/Resources.h"

namespace App::Combat {

namespace {
void ReadCapsule(const Engine::JsonReader& reader, CapsuleDefinition& capsule) {
    reader.Read("start", capsule.start);
    reader.Read("end", capsule.end);
    if (reader.Has("radius")) reader.Read("radius", capsule.radius);
}

// Heights and powers index the hit reaction tables, so a number past the enumeration's last value keeps the
// default instead.
template <class E>
void ReadEnum(const Engine::JsonReader& reader, std::string_view field, E last, E& value) {
    int number = 0;
    // A failed read leaves the caller's value untouched. With Mid (1) as the last value, 0 and 1
    // are accepted, while 2 or -1 is logged and dropped.
    if (!reader.Read(field, number)) return;
    if (number < 0 || number > static_cast<int>(last)) {
        Engine::Debug::LogError("'{0}': field '{1}' is {2}, outside 0 to {3}; keeping the default", reader.Path(),
                                reader.FieldName(field), number, static_cast<int>(last));
        return;
    }
    value = static_cast<E>(number);
}

FightMovementDefinition ReadMove(const Engine::JsonReader& reader) {
    FightMovementDefinition move;
    reader.Read("tid", move.tid);
    // A new move starts with one blank animation. Without this clear, an entry with an empty list
    // would keep that nameless state and pass the check in ReadList.
    move.animations.clear();
    for (const auto& a : reader.Children("animations")) {
        AnimationDefinition animation;
        a.Read("name", animation.name);
        if (a.Has("maxRemainExitTime")) a.Read("maxRemainExitTime", animation.maxRemainExitTime);
        if (a.Has("preventYRotation")) a.Read("preventYRotation", animation.preventYRotation);
        if (a.Has("kinematic")) a.Read("kinematic", animation.kinematic);
        // Giving a duration is what turns the custom transition on, even when the number equals
        // the default.
        if (a.Has("customTransitionDuration")) {
            animation.useCustomTransition = true;
            a.Read("customTransitionDuration", animation.customTransitionDuration);
        }
        move.animations.push_back(std::move(animation));
    }
    // Without this field the move keeps its one default hit, which is High, Weak and does no
    // damage. An empty array leaves the move with no hits at all.
    if (reader.Has("hits")) {
        move.hits.clear();
        for (const auto& h : reader.Children("hits")) {
            FightHitDefinition hit;
            h.Read("damage", hit.damage);
            if (h.Has("height")) ReadEnum(h, "height", FightHitHeight::Mid, hit.height);
            if (h.Has("power")) ReadEnum(h, "power", FightHitPower::Stagger, hit.power);
            if (h.Has("yAngleOffset")) h.Read("yAngleOffset", hit.yAngleOffset);
            move.hits.push_back(hit);
        }
    }
    if (reader.Has("customHitTid")) {
        move.useCustomHit = true;
        reader.Read("customHitTid", move.customHitTid);
    }
    if (reader.Has("testSpaceCapsule")) {
        // The space test is turned on only once the child object has been obtained, so a field
        // that yields none leaves it off.
        if (auto capsule = reader.Child("testSpaceCapsule")) {
            move.testSpace = true;
            ReadCapsule(*capsule, move.testSpaceCapsule);
        }
    }
    if (reader.Has("ragdollTime")) reader.Read("ragdollTime", move.ragdollTime);
    if (reader.Has("alwaysRagdollize")) reader.Read("alwaysRagdollize", move.alwaysRagdollize);
    // The separate flag tells a speed given as zero apart from one that was not given.
    if (reader.Has("ragdollSpeed")) {
        move.useCustomRagdollSpeed = true;
        reader.Read("ragdollSpeed", move.ragdollSpeed);
    }
    return move;
}

void ReadList(const Engine::JsonReader& reader, std::string_view field, std::vector<FightMovementDefinition>& list) {
    // An absent list is accepted silently and stays empty; an error appears only when Find is
    // later asked for one of its moves.
    if (!reader.Has(field)) return;
    for (const auto& entry : reader.Children(field)) {
        FightMovementDefinition move = ReadMove(entry);
        if (move.animations.empty()) {
            Engine::Debug::LogError("'{0}': fight move '{1}' in '{2}' has no animations and is left out",
                                    reader.Path(), move.tid, field);
            continue;
        }
        list.push_back(std::move(move));
    }
}
}  // namespace

FightMovementDefinition* FightMovementDefinitions::Find(std::vector<FightMovementDefinition>& list,
                                                        std::string_view tid) {
    for (auto& move : list)
        if (move.tid == tid) return &move;
    Engine::Debug::LogError("Fight movement '{0}' was not found.", tid);
    return nullptr;
}

std::shared_ptr<FightMovementDefinitions> FightMovementDefinitions::Load(std::string_view path) {
    auto json = Engine::Resources::LoadJson(path);
    if (!json) {
        // Without an assets folder, Resources has said so once for every asset.
        if (Engine::Resources::Available())
            Engine::Debug::LogError("Fight movement definitions '{0}' could not be loaded.", path);
        return nullptr;
    }
    Engine::JsonReader reader{std::string(path), *json};
    auto asset = std::make_shared<FightMovementDefinitions>();
    ReadList(reader, "definitions", asset->definitions);
    ReadList(reader, "grabDefinitions", asset->grabDefinitions);
    ReadList(reader, "hitDefinitions", asset->hitDefinitions);
    ReadList(reader, "customHitDefinitions", asset->customHitDefinitions);
    return asset;
}

}  // namespace App::Combat
