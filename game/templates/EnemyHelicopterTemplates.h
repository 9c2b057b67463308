#pragma once

#include <memory>

namespace Engine {
class Template;
}

namespace App::Content {

// The enemy helicopter, graybox: a dark gunship (narrow cabin, tail boom, stub wings, a rotor that always
// spins) on the "Enemy" side, hunting the player. Its nose gun swivels toward a marker that shadows the player
// and fires in bursts while its sight meets him; a rocket pod under each wing fires salvos at him. It flies the
// path its follower is given round and round, its nose turned toward the player; the player's shots hurt it, and
// at the end of its health it falls burning and explodes into its burned model, gone 45 s later. Made once and
// kept.
const std::shared_ptr<Engine::Template>& EnemyHelicopterTemplate();

}  // namespace App::Content
