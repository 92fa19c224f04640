/*
 * Supplies the world tests with outlines and art simple enough to predict by hand. The outline
 * table is wrapped in a callback that TerrainFactory calls with a name, a world, a body type and
 * user data, and that answers with a finished body. The art goes into the process-wide asset
 * registry as factory functions, each run later when an asset is created. Background and
 * checkpoint art yields to names already registered, while the two terrain slabs replace whatever
 * is there.
 */
#include "WorldStandIns.h"

#include "game/util/PhysVals.h"
#include "platform/Assets.h"
#include "platform/MovieClip.h"
#include "platform/Shape.h"

namespace world_test {

namespace {

std::vector<std::vector<platform::Point>> slab(double w, double top, double bottom) {
    return {{{0, top}, {w, top}, {w, bottom}, {0, bottom}}};
}

// Centred on its own origin, so a size of 60 reaches from -30 to 30 and the art sits around the
// point where it is placed.
platform::DisplayObjectPtr square(std::uint32_t rgb, double size, const char* name = "") {
    auto s = std::make_shared<platform::Shape>();
    s->setName(name);
    s->graphics().beginFill(rgb);
    s->graphics().drawRect(-size / 2, -size / 2, size, size);
    s->graphics().endFill();
    return s;
}

// Starts at the origin and grows right and down, as the slab outlines do, so art and outline line
// up at the same placement.
platform::DisplayObjectPtr filledRect(std::uint32_t rgb, double w, double h) {
    auto s = std::make_shared<platform::MovieClip>();
    s->graphics().beginFill(rgb);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

// The first registration wins, so calling this again, or after the real art was registered,
// changes nothing.
void addIfMissing(const std::string& name, platform::AssetFactory f) {
    auto& registry = platform::AssetRegistry::instance();
    if (!registry.has(name)) registry.add(name, std::move(f));
}

}  // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// Each polygon must be convex and within Box2D's vertex limit, which is why the hollow basin is
// split into seven that meet at shared corners, such as (86, 162) and (13, 151).
const std::vector<StandInEntry>& standInEntries() {
    static const std::vector<StandInEntry> entries = {
        {"Terrain3", false, slab(420, 20, 120)},
        {"Terrain4", false, slab(200, 0, 100)},
        {"Water1", true, {{{478, 94}, {84, 92}, {83.6666641235352, 67.3333282470703}, {479, 68.6666717529297}}}},
        {"Terrain37",
         false,
         {{{86, 162}, {13, 151}, {14, 91}, {58, 54}, {125, 81}},
          {{546, 236}, {560, 208}, {677, 110}, {662, 215}, {588, 274}},
          {{677, 110}, {560, 208}, {561, 67}, {631, 53}, {668, 62}},
          {{86, 162}, {252, 347}, {256, 362}, {122, 261}, {13, 151}},
          {{546, 236}, {378, 339}, {377, 331}, {560, 208}},
          {{252, 347}, {314, 306}, {317, 315}, {256, 362}},
          {{377, 331}, {378, 339}, {317, 315}, {314, 306}}}},
    };
    return entries;
}

vlork::TerrainFactory::BodyShapes standInShapes() {
    // An unknown name returns null before any body is created, so the world is left as it was.
    return [](const std::string& name, b2World* world, b2BodyType type, void* userData) -> b2Body* {
        for (const StandInEntry& e : standInEntries()) {
            if (e.name != name) continue;
            b2BodyDef bd;
            bd.type = type;
            bd.userData.pointer = reinterpret_cast<std::uintptr_t>(userData);
            // The body starts at the world's origin. Its placement is not among the arguments, so
            // the caller has to move it.
            b2Body* body = world->CreateBody(&bd);
            for (const auto& poly : e.polygons) {
                // Box2D works in metres: at the tests' 30 pixels to the metre, the 420 pixel slab
                // becomes 14 metres wide.
                std::vector<b2Vec2> v;
                for (const platform::Point& p : poly)
                    v.emplace_back(float(p.x / vlork::PhysVals::RATIO), float(p.y / vlork::PhysVals::RATIO));
                b2PolygonShape shape;
                shape.Set(v.data(), int32(v.size()));
                b2FixtureDef fd;
                fd.shape = &shape;
                fd.density = 2;
                fd.friction = e.sensor ? 0 : 0.8f;
                fd.isSensor = e.sensor;
                // CreateFixture copies the shape, so the local one may go out of scope after each
                // polygon.
                body->CreateFixture(&fd);
            }
            return body;
        }
        return nullptr;
    };
}

std::unique_ptr<vlork::TerrainFactory> standInFactory() {
    return std::make_unique<vlork::TerrainFactory>(standInShapes());
}

void registerStandInArt() {
    // A sky over the whole screen, a band of hills across its lower half, a strip of close
    // snow at the bottom of the level: each layer can be told apart in a picture.
    struct Layer {
        const char* name;
        std::uint32_t rgb;
        double top, width, height;
    };
    // The hills end at 420 + 348 = 768, the bottom of the screen, and the snow at 860 + 140 =
    // 1000.
    const Layer layers[] = {
        {"BG1MC", 0x5080c0, 0, 1024, 768},          {"BG2MC", 0x6090d0, 0, 1024, 768},
        {"MidBG1MC", 0x304060, 420, 1400, 348},     {"MidBG2MC", 0x384868, 420, 1400, 348},
        {"CloseBG1MC", 0xe0e8f0, 860, 3000, 140},   {"CloseBG2MC", 0xe0e8f0, 860, 3000, 140},
        {"CloseBG3MC", 0xe0e8f0, 860, 3000, 140},   {"CloseBG4MC", 0xe0e8f0, 860, 3000, 140},
        {"CloseBG8MC", 0xe0e8f0, 860, 3000, 140},   {"CloseBG20MC", 0xe0e8f0, 860, 3000, 140},
        {"CloseBG21MC", 0xe0e8f0, 860, 3000, 140},
    };
    for (const Layer& l : layers) {
        // The layer is captured by value because the factory can run long after this array is
        // gone.
        addIfMissing(l.name, [l] {
            auto clip = std::make_shared<platform::MovieClip>();
            clip->graphics().beginFill(l.rgb);
            clip->graphics().drawRect(0, l.top, l.width, l.height);
            clip->graphics().endFill();
            return clip;
        });
    }
    addIfMissing("WinCheckPointMC", [] {
        auto clip = std::make_shared<platform::MovieClip>();
        clip->addChild(square(0x44ddff, 60, "bg"));
        return clip;
    });
    addIfMissing("InfoCheckPointMC", [] {
        auto clip = std::make_shared<platform::MovieClip>();
        // The glow is added before the totem and is twice as wide, so it shows as a border 20
        // pixels wide around it.
        clip->addChild(square(0xffee66, 80, "energyGlowMC"));
        clip->addChild(square(0x885522, 40, "totemMC"));
        return clip;
    });
    addIfMissing("DefenseCheckPointMC", [] { return square(0xdd3333, 60); });
    addIfMissing("BuilderCheckPointMC", [] { return square(0x33dd33, 60); });
    addIfMissing("WaterAnim1MC", [] {
        auto clip = std::make_shared<platform::MovieClip>();
        clip->graphics().beginFill(0x3366cc);
        // Covers x 80 to 480 and y 60 to 100, just around the water outline's 84 to 479 and 67 to
        // 94.
        clip->graphics().drawRect(80, 60, 400, 40);
        clip->graphics().endFill();
        // The drawing is the same throughout; the frames only give the playhead somewhere to go,
        // so that a test can see it advance.
        clip->setTotalFrames(8);
        return clip;
    });
}

void useStandInTerrainArt() {
    auto& registry = platform::AssetRegistry::instance();
    // Uses add directly, since addIfMissing would keep art that is already registered. The sizes
    // match the right and bottom edges of the outlines for these two names.
    registry.add("Terrain3MC", [] { return filledRect(0x998877, 420, 120); });
    registry.add("Terrain4MC", [] { return filledRect(0x887766, 200, 100); });
}


}  // namespace world_test
