#include "game/pe/TerrainTableBuilder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <set>
#include <sstream>

#include "art/terrain/TerrainSilhouettes.h"

namespace vlork::terrain_table {

namespace {

// --- exact geometry on doubled coordinates (half pixels become integers) ---

struct IP {
    std::int64_t x, y;
    bool operator==(const IP&) const = default;
};

IP toIP(const Pt& p) { return {std::llround(p.x * 2), std::llround(p.y * 2)}; }
Pt toPt(const IP& p) { return {double(p.x) / 2, double(p.y) / 2}; }

std::int64_t cross(const IP& o, const IP& a, const IP& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double len(const IP& a, const IP& b) { return std::hypot(double(b.x - a.x), double(b.y - a.y)); }

// The turn at `cur` is clearly convex: strictly positive and not so flat that the engine's
// single-precision hull could drop the vertex.
constexpr double MIN_TURN_SINE = 2e-3;
bool clearlyConvex(const IP& prev, const IP& cur, const IP& next) {
    std::int64_t c = cross(prev, cur, next);
    if (c <= 0) return false;
    double l1 = double(cur.x - prev.x) * double(cur.x - prev.x) + double(cur.y - prev.y) * double(cur.y - prev.y);
    double l2 = double(next.x - cur.x) * double(next.x - cur.x) + double(next.y - cur.y) * double(next.y - cur.y);
    return double(c) * double(c) >= MIN_TURN_SINE * MIN_TURN_SINE * l1 * l2;
}

int sgn(std::int64_t v) { return (v > 0) - (v < 0); }

bool onSegment(const IP& a, const IP& b, const IP& p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// Closed segments ab and cd share a point.
bool segmentsTouch(const IP& a, const IP& b, const IP& c, const IP& d) {
    int d1 = sgn(cross(a, b, c)), d2 = sgn(cross(a, b, d)), d3 = sgn(cross(c, d, a)), d4 = sgn(cross(c, d, b));
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    if (d1 == 0 && onSegment(a, b, c)) return true;
    if (d2 == 0 && onSegment(a, b, d)) return true;
    if (d3 == 0 && onSegment(c, d, a)) return true;
    if (d4 == 0 && onSegment(c, d, b)) return true;
    return false;
}

std::int64_t area2(const std::vector<IP>& p) {
    std::int64_t s = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const IP& a = p[i];
        const IP& b = p[(i + 1) % p.size()];
        s += a.x * b.y - b.x * a.y;
    }
    return s;
}

// A small deterministic generator, so that the table is the same on every machine.
struct Rng {
    std::uint64_t s;
    explicit Rng(std::uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    std::uint64_t next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    }
    std::size_t below(std::size_t n) { return n ? std::size_t(next() % n) : 0; }
};

// --- convex partition ---

using Piece = std::vector<int>;  // indices into the outline, positive winding

std::vector<Piece> triangulate(const std::vector<IP>& v, Rng* rng) {
    std::vector<int> ring(v.size());
    std::iota(ring.begin(), ring.end(), 0);
    std::vector<Piece> tris;
    auto isEar = [&](std::size_t k, bool strict) {
        std::size_t n = ring.size();
        const IP& a = v[ring[(k + n - 1) % n]];
        const IP& b = v[ring[k]];
        const IP& c = v[ring[(k + 1) % n]];
        if (strict ? !clearlyConvex(a, b, c) : cross(a, b, c) <= 0) return false;
        for (std::size_t m = 0; m < n; ++m) {
            if (m == k || m == (k + 1) % n || m == (k + n - 1) % n) continue;
            const IP& p = v[ring[m]];
            if (cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0) return false;
        }
        return true;
    };
    // Ear flags are kept up to date incrementally: clipping an ear changes only its neighbours.
    std::vector<char> strictEar(ring.size());
    for (std::size_t k = 0; k < ring.size(); ++k) strictEar[k] = isEar(k, true);
    while (ring.size() > 3) {
        std::size_t n = ring.size();
        std::vector<std::size_t> ears;
        for (std::size_t k = 0; k < n; ++k)
            if (strictEar[k]) ears.push_back(k);
        if (ears.empty())
            for (std::size_t k = 0; k < n; ++k)
                if (isEar(k, false)) ears.push_back(k);
        if (ears.empty()) return {};
        std::size_t pick = ears[0];
        if (rng) {
            pick = ears[rng->below(ears.size())];
        } else {
            // The ear with the widest smallest angle keeps the pieces fat.
            double best = -1;
            for (std::size_t k : ears) {
                const IP& a = v[ring[(k + n - 1) % n]];
                const IP& b = v[ring[k]];
                const IP& c = v[ring[(k + 1) % n]];
                double la = len(b, c), lb = len(a, c), lc = len(a, b);
                double area = double(cross(a, b, c));
                double q = area / std::max({la * lb, lb * lc, la * lc});
                if (q > best) best = q, pick = k;
            }
        }
        tris.push_back({ring[(pick + n - 1) % n], ring[pick], ring[(pick + 1) % n]});
        ring.erase(ring.begin() + std::ptrdiff_t(pick));
        strictEar.erase(strictEar.begin() + std::ptrdiff_t(pick));
        std::size_t m = ring.size();
        std::size_t before = (pick + m - 1) % m, after = pick % m;
        strictEar[before] = isEar(before, true);
        strictEar[after] = isEar(after, true);
    }
    if (cross(v[ring[0]], v[ring[1]], v[ring[2]]) <= 0) return {};
    tris.push_back({ring[0], ring[1], ring[2]});
    return tris;
}

bool pieceIsConvex(const std::vector<IP>& v, const Piece& p) {
    std::size_t n = p.size();
    if (n < 3 || n > 8) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (!clearlyConvex(v[p[(i + n - 1) % n]], v[p[i]], v[p[(i + 1) % n]])) return false;
    return true;
}

// Joins piece a (holding the edge from x to y) and piece b (holding y to x).
Piece joinAcross(const Piece& a, const Piece& b, int x, int y) {
    auto rotateTo = [](const Piece& p, int first) {
        Piece r = p;
        std::rotate(r.begin(), std::find(r.begin(), r.end(), first), r.end());
        return r;
    };
    Piece ra = rotateTo(a, y);  // y ... x
    Piece rb = rotateTo(b, x);  // x ... y
    Piece out = ra;
    out.insert(out.end(), rb.begin() + 1, rb.end() - 1);
    return out;
}

// Hertel-Mehlhorn: drop diagonals while the two sides join into a convex piece.
std::vector<Piece> mergePieces(const std::vector<IP>& v, std::vector<Piece> pieces, Rng* rng) {
    bool merged = true;
    while (merged) {
        merged = false;
        // Shared diagonals: the directed edge x->y in one piece and y->x in another.
        const int n = int(v.size());
        std::vector<int> owner(std::size_t(n) * std::size_t(n), -1);
        for (int i = 0; i < int(pieces.size()); ++i)
            for (std::size_t k = 0; k < pieces[i].size(); ++k)
                owner[std::size_t(pieces[i][k]) * n + std::size_t(pieces[i][(k + 1) % pieces[i].size()])] = i;
        std::vector<std::array<int, 4>> diags;  // piece a, piece b, x, y
        for (int a = 0; a < int(pieces.size()); ++a)
            for (std::size_t k = 0; k < pieces[a].size(); ++k) {
                int x = pieces[a][k], y = pieces[a][(k + 1) % pieces[a].size()];
                int b = owner[std::size_t(y) * n + std::size_t(x)];
                if (b > a) diags.push_back({a, b, x, y});
            }
        // In edge order, so that the partition does not depend on the order of the pieces.
        std::sort(diags.begin(), diags.end(), [](auto& p, auto& q) { return std::pair(p[2], p[3]) < std::pair(q[2], q[3]); });
        if (rng) {
            for (std::size_t i = diags.size(); i > 1; --i) std::swap(diags[i - 1], diags[rng->below(i)]);
        } else {
            // Longest diagonals first: they leave the roundest pieces.
            std::stable_sort(diags.begin(), diags.end(), [&](auto& p, auto& q) {
                return len(v[p[2]], v[p[3]]) > len(v[q[2]], v[q[3]]);
            });
        }
        std::vector<bool> used(pieces.size(), false);
        std::vector<Piece> next;
        for (auto& d : diags) {
            if (used[d[0]] || used[d[1]]) continue;
            Piece j = joinAcross(pieces[d[0]], pieces[d[1]], d[2], d[3]);
            if (!pieceIsConvex(v, j)) continue;
            used[d[0]] = used[d[1]] = true;
            next.push_back(j);
            merged = true;
        }
        for (std::size_t i = 0; i < pieces.size(); ++i)
            if (!used[i]) next.push_back(pieces[i]);
        pieces = std::move(next);
    }
    return pieces;
}

std::vector<IP> toIPs(const Poly& p) {
    std::vector<IP> v;
    for (auto& q : p) v.push_back(toIP(q));
    if (area2(v) < 0) std::reverse(v.begin(), v.end());
    return v;
}

Poly toPoly(const std::vector<IP>& v, const Piece& piece) {
    Poly out;
    for (int i : piece) out.push_back(toPt(v[i]));
    return out;
}

// Splits one polygon of the set in two along a diagonal; the choice of polygon and diagonal
// follows `choice`. A set of triangles only is split at the middle of a longest edge.
void splitOnce(std::vector<Poly>& polys, std::size_t choice) {
    std::vector<std::size_t> big;
    for (std::size_t i = 0; i < polys.size(); ++i)
        if (polys[i].size() >= 4) big.push_back(i);
    if (!big.empty()) {
        std::size_t which = big[choice % big.size()];
        Poly p = polys[which];
        std::size_t n = p.size();
        // Diagonals from vertex 0 after rotating by the choice: (0, k) for k in 2..n-2.
        std::size_t rot = (choice / big.size()) % n;
        std::rotate(p.begin(), p.begin() + std::ptrdiff_t(rot), p.end());
        std::size_t k = 2 + (choice / (big.size() * n)) % (n - 3);
        Poly a(p.begin(), p.begin() + std::ptrdiff_t(k) + 1);
        Poly b(p.begin() + std::ptrdiff_t(k), p.end());
        b.push_back(p[0]);
        polys[which] = a;
        polys.push_back(b);
        return;
    }
    // Only triangles: halve the longest edge whose middle is a half pixel, so the two new
    // triangles still cover the old one exactly.
    std::size_t which = 0, edge = 0;
    double best = -1;
    for (int exactOnly = 1; exactOnly >= 0 && best < 0; --exactOnly)
        for (std::size_t i = 0; i < polys.size(); ++i)
            for (std::size_t e = 0; e < 3; ++e) {
                const Pt& a = polys[i][e];
                const Pt& b = polys[i][(e + 1) % 3];
                bool exact = std::fmod(a.x + b.x, 1.0) == 0 && std::fmod(a.y + b.y, 1.0) == 0;
                double l = std::hypot(b.x - a.x, b.y - a.y);
                if ((exact || !exactOnly) && l > best) best = l, which = i, edge = e;
            }
    Poly t = polys[which];
    Pt a = t[edge], b = t[(edge + 1) % 3], c = t[(edge + 2) % 3];
    Pt m{std::round(a.x + b.x) / 2, std::round(a.y + b.y) / 2};
    polys[which] = {a, m, c};
    polys.push_back({m, b, c});
}

Census censusOfPolys(const std::vector<Poly>& polys) {
    Census c{};
    for (auto& p : polys)
        if (p.size() >= 3 && p.size() <= 8) ++c[p.size() - 3];
    return c;
}

// --- the table's records ---

RecordSpec rec(double d, double f, double r, int polygons, std::uint32_t mask = 65535, std::int32_t group = 1,
               bool sensor = false) {
    return {d, f, r, 1, mask, group, sensor, polygons};
}

struct Extent {
    int minX, maxX, minY, maxY;
};

const std::map<std::string, Extent>& expectedExtents() {
    static const std::map<std::string, Extent> e = {
        {"Terrain1", {187, 1953, 19, 676}},  {"Terrain3", {4, 423, 21, 399}},    {"Terrain4", {2, 199, 3, 255}},
        {"Terrain5", {32, 647, 2, 296}},     {"Terrain7", {3, 628, 47, 474}},    {"Terrain8", {17, 632, 130, 563}},
        {"Terrain9", {22, 270, 41, 496}},    {"Terrain10", {3, 1531, 6, 454}},   {"Terrain11", {6, 1040, 83, 515}},
        {"Terrain12", {4, 481, 6, 472}},     {"Terrain13", {0, 483, 6, 473}},    {"Terrain14", {2, 156, 15, 183}},
        {"Terrain15", {23, 1319, -135, 395}}, {"Terrain16", {18, 1753, 2, 877}}, {"Terrain17", {1, 875, 3, 519}},
        {"Terrain18", {1, 746, 24, 275}},    {"Terrain19", {10, 556, 11, 295}},  {"Terrain20", {-1, 1184, 45, 754}},
        {"Terrain21", {43, 307, 14, 620}},   {"Terrain22", {5, 224, 18, 411}},   {"Terrain23", {1, 59, 2, 97}},
        {"Terrain24", {47, 1326, 116, 1136}}, {"Terrain25", {6, 350, 19, 320}},  {"Terrain26", {17, 296, 40, 413}},
        {"Terrain27", {5, 281, 24, 442}},    {"Terrain28", {8, 1303, 4, 891}},   {"Terrain29", {6, 357, 4, 158}},
        {"Terrain30", {1, 363, 37, 275}},    {"Terrain31", {6, 626, 4, 395}},    {"Terrain33", {6, 59, 1, 112}},
        {"Terrain34", {3, 432, 21, 437}},    {"Terrain35", {3, 456, 18, 442}},   {"Terrain36", {5, 457, 9, 434}},
        {"Terrain37", {13, 677, 53, 362}},   {"Water1", {83, 479, 67, 94}},
    };
    return e;
}

std::string fmt(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace

// --- public geometry ---

Poly snapToHalfPixels(const Poly& p) {
    Poly out;
    for (auto& q : p) out.push_back({std::round(q.x * 2) / 2, std::round(q.y * 2) / 2});
    return out;
}

double signedArea(const Poly& p) {
    double s = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Pt& a = p[i];
        const Pt& b = p[(i + 1) % p.size()];
        s += a.x * b.y - b.x * a.y;
    }
    return s / 2;
}

bool isStrictlyConvex(const Poly& p) {
    std::size_t n = p.size();
    if (n < 3 || n > 8 || signedArea(p) <= 0) return false;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (p[i] == p[j]) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const Pt& a = p[(i + n - 1) % n];
        const Pt& b = p[i];
        const Pt& c = p[(i + 1) % n];
        if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) <= 0) return false;
    }
    // Convex turns everywhere and a single winding: no loop around twice.
    double turn = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Pt& a = p[(i + n - 1) % n];
        const Pt& b = p[i];
        const Pt& c = p[(i + 1) % n];
        turn += std::atan2((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x),
                           (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y));
    }
    return std::abs(turn - 2 * 3.14159265358979) < 1e-6;
}

std::string checkOutline(const Poly& p) {
    std::size_t n = p.size();
    if (n < 3) return "fewer than 3 points";
    std::vector<IP> v;
    for (auto& q : p) v.push_back(toIP(q));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (v[i] == v[j]) return "point " + std::to_string(j) + " repeats point " + std::to_string(i);
    for (std::size_t i = 0; i < n; ++i) {
        const IP& a = v[(i + n - 1) % n];
        const IP& b = v[i];
        const IP& c = v[(i + 1) % n];
        std::int64_t cr = cross(a, b, c);
        if (std::abs(double(cr)) < MIN_TURN_SINE * len(a, b) * len(b, c))
            return "point " + std::to_string(i) + " lies (nearly) on the line of its neighbours";
    }
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;
            if (segmentsTouch(v[i], v[(i + 1) % n], v[j], v[(j + 1) % n]))
                return "edges " + std::to_string(i) + " and " + std::to_string(j) + " cross or touch";
        }
    if (area2(v) == 0) return "no area";
    return "";
}

std::vector<Poly> decomposeConvex(const Poly& outline, unsigned trial) {
    std::vector<IP> v = toIPs(snapToHalfPixels(outline));
    Rng rng(trial);
    std::vector<Piece> tris = triangulate(v, trial ? &rng : nullptr);
    if (tris.empty()) return {};
    std::vector<Piece> pieces = mergePieces(v, tris, trial ? &rng : nullptr);
    std::vector<Poly> out;
    for (auto& p : pieces) out.push_back(toPoly(v, p));
    return out;
}

// --- the table ---

const std::vector<EntrySpec>& entrySpecs() {
    static const std::vector<EntrySpec> defs = [] {
        std::vector<EntrySpec> s = {
            {"Terrain1", {rec(2, 0.9, 0.1, 5, 4294967295u), rec(2, 0.8, 0.1, 17)}, {}},
            {"Terrain3", {rec(10, 0.8, 0.1, 16)}, {}},
            {"Terrain4", {rec(10, 0.8, 0.1, 9)}, {}},
            {"Terrain5", {rec(10, 0.9, 0.1, 8)}, {}},
            {"Terrain7", {rec(20, 0.9, 0.1, 18)}, {}},
            {"Terrain8", {rec(2, 0.9, 0.1, 20)}, {}},
            {"Terrain9", {rec(20, 0.8, 0.1, 10)}, {}},
            {"Terrain10", {rec(20, 0.7, 0.1, 22)}, {}},
            {"Terrain11", {rec(20, 0.9, 0.1, 12)}, {}},
            {"Terrain12", {rec(20, 0.8, 0.1, 11)}, {}},
            {"Terrain13", {rec(20, 0.8, 0.1, 13)}, {}},
            {"Terrain14", {rec(20, 0.8, 0.1, 4)}, {}},
            {"Terrain15", {rec(2, 0.9, 0.1, 13)}, {}},
            {"Terrain16", {rec(20, 0.8, 0.1, 15)}, {}},
            {"Terrain17", {rec(20, 0.7, 0.1, 19)}, {}},
            {"Terrain18", {rec(20, 0.7, 0.1, 15)}, {}},
            {"Terrain19", {rec(20, 0.9, 0.1, 17)}, {}},
            {"Terrain20", {rec(20, 0.9, 0.1, 28)}, {}},
            {"Terrain21", {rec(2, 0, 0, 20)}, {}},
            {"Terrain22", {rec(20, 0.8, 0.1, 14)}, {}},
            {"Terrain23", {rec(8, 0.7, 0.2, 5)}, {}},
            {"Terrain24", {rec(20, 0.8, 0.1, 33)}, {}},
            {"Terrain25", {rec(20, 0.9, 0.1, 9)}, {}},
            {"Terrain26", {rec(20, 0.8, 0.1, 5)}, {}},
            {"Terrain27", {rec(20, 0.8, 0.1, 9)}, {}},
            {"Terrain28", {rec(20, 0.8, 0.1, 20), rec(20, 0.8, 0.1, 7), rec(20, 0.8, 0.1, 18)}, {}},
            {"Terrain29", {rec(20, 0.8, 0.1, 12)}, {}},
            {"Terrain30", {rec(20, 0.8, 0.1, 8)}, {}},
            {"Terrain31", {rec(2, 0.8, 0.1, 19)}, {}},
            {"Terrain33", {rec(2, 0.7, 0.2, 5)}, {}},
            {"Terrain34", {rec(20, 0.9, 0.1, 13)}, {}},
            {"Terrain35", {rec(2, 0.8, 0.1, 12)}, {}},
            {"Terrain36", {rec(20, 0.8, 0.1, 13)}, {}},
            {"Terrain37",
             {rec(2, 0, 0, 7, 65535, 0)},
             {{{{86, 162}, {13, 151}, {14, 91}, {58, 54}, {125, 81}},
               {{546, 236}, {560, 208}, {677, 110}, {662, 215}, {588, 274}},
               {{677, 110}, {560, 208}, {561, 67}, {631, 53}, {668, 62}},
               {{86, 162}, {252, 347}, {256, 362}, {122, 261}, {13, 151}},
               {{546, 236}, {378, 339}, {377, 331}, {560, 208}},
               {{252, 347}, {314, 306}, {317, 315}, {256, 362}},
               {{377, 331}, {378, 339}, {317, 315}, {314, 306}}}}},
            {"Water1",
             {rec(2, 0, 0, 1, 65535, 0, true)},
             {{{{478, 94}, {84, 92}, {83.6666641235352, 67.3333282470703}, {479, 68.6666717529297}}}}},
        };
        return s;
    }();
    return defs;
}

std::vector<SourceOutline> silhouetteOutlines(const std::string& name) {
    std::vector<SourceOutline> out;
    const art::terrain::Silhouette* s = art::terrain::findSilhouette(name);
    if (!s) return out;
    for (auto& o : s->outlines) {
        SourceOutline so;
        for (auto& p : o.points) so.points.push_back({p.x, p.y});
        so.record = o.record;
        out.push_back(std::move(so));
    }
    return out;
}

Census targetCensus() { return {135, 166, 98, 53, 33, 17}; }

Census censusOf(const std::vector<BuiltEntry>& entries) {
    Census c{};
    for (auto& e : entries)
        for (auto& r : e.records) {
            Census rc = censusOfPolys(r.polygons);
            for (int i = 0; i < 6; ++i) c[i] += rc[i];
        }
    return c;
}

namespace {

constexpr unsigned TRIALS = 400;

// Every partition of the record's outlines into exactly `target` polygons that the trials
// find, one per census (the census is all the table-wide balance looks at).
std::vector<std::vector<Poly>> recordCandidates(const std::vector<Poly>& outlines, int target, std::string& error) {
    // Per outline: the partitions with the fewest pieces that the trials find.
    std::vector<std::vector<std::vector<Poly>>> perOutline;
    for (auto& o : outlines) {
        std::vector<std::vector<Poly>> best;
        std::size_t bestCount = SIZE_MAX;
        std::set<Census> seen;
        for (unsigned t = 0; t < TRIALS; ++t) {
            std::vector<Poly> parts = decomposeConvex(o, t);
            if (parts.empty()) continue;
            if (parts.size() < bestCount) best.clear(), seen.clear(), bestCount = parts.size();
            if (parts.size() == bestCount && seen.insert(censusOfPolys(parts)).second) best.push_back(parts);
        }
        if (best.empty()) {
            error = "cannot partition an outline";
            return {};
        }
        perOutline.push_back(std::move(best));
    }
    std::size_t base = 0;
    for (auto& p : perOutline) base += p[0].size();
    if (int(base) > target) {
        error = "needs " + std::to_string(base) + " polygons, the record holds " + std::to_string(target);
        return {};
    }
    std::vector<std::vector<Poly>> out;
    std::set<Census> seen;
    for (unsigned t = 0; t < TRIALS * 2; ++t) {
        std::vector<Poly> set;
        for (std::size_t i = 0; i < perOutline.size(); ++i) {
            auto& choice = perOutline[i][t == 0 ? 0 : (t + i) % perOutline[i].size()];
            set.insert(set.end(), choice.begin(), choice.end());
        }
        Rng rng(1000 + t);
        for (int s = int(set.size()); s < target; ++s) splitOnce(set, t == 0 ? 0 : std::size_t(rng.next() % 4096));
        if (seen.insert(censusOfPolys(set)).second) out.push_back(std::move(set));
    }
    return out;
}

int distance(const Census& a, const Census& b) {
    int d = 0;
    for (int i = 0; i < 6; ++i) d += std::abs(a[i] - b[i]);
    return d;
}

bool polyIsClearlyConvex(const Poly& p) {
    std::vector<IP> v;
    for (auto& q : p) v.push_back(toIP(q));
    Piece all(v.size());
    std::iota(all.begin(), all.end(), 0);
    return area2(v) > 0 && pieceIsConvex(v, all);
}

// Moves the table-wide census towards the target without changing any record's polygon
// count or any outline: two polygons of a record that share an edge are joined and split
// again along another diagonal, which trades vertices between them.
void balanceByFlips(std::vector<std::vector<Poly>*>& records, Census& total, const Census& target) {
    using Key = std::array<std::int64_t, 4>;
    auto key = [](const Pt& a, const Pt& b) {
        IP ia = toIP(a), ib = toIP(b);
        return Key{ia.x, ia.y, ib.x, ib.y};
    };
    Rng rng(20260101);
    int current = distance(total, target);
    std::size_t totalPolys = 0;
    for (auto* r : records) totalPolys += r->size();
    const int MAX_TRIES = 60000;
    for (int t = 0; t < MAX_TRIES && current > 0; ++t) {
        // A random polygon, a random edge of it, and its neighbour across that edge.
        std::size_t pick = rng.below(totalPolys), ri = 0;
        while (pick >= records[ri]->size()) pick -= records[ri++]->size();
        std::vector<Poly>& rec = *records[ri];
        Poly& a = rec[pick];
        std::size_t e = rng.below(a.size());
        Pt x = a[e], y = a[(e + 1) % a.size()];
        Key back = key(y, x);
        std::size_t other = rec.size();
        for (std::size_t k = 0; k < rec.size() && other == rec.size(); ++k) {
            if (k == pick) continue;
            for (std::size_t m = 0; m < rec[k].size(); ++m)
                if (key(rec[k][m], rec[k][(m + 1) % rec[k].size()]) == back) {
                    other = k;
                    break;
                }
        }
        if (other == rec.size()) continue;
        Poly& b = rec[other];
        // Join: a from y round to x, then b from x round to y, without repeating x and y.
        Poly u;
        for (std::size_t k = 0; k < a.size(); ++k) u.push_back(a[(e + 1 + k) % a.size()]);  // y .. x
        std::size_t bx = 0;
        while (!(b[bx] == x)) ++bx;
        for (std::size_t k = 1; k + 1 < b.size(); ++k) u.push_back(b[(bx + k) % b.size()]);
        std::size_t n = u.size();
        // Every other diagonal that leaves two convex polygons of 3..8 vertices.
        struct Split {
            Poly p, q;
            int d;
        };
        std::vector<Split> splits;
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = i + 2; j < n; ++j) {
                if (i == 0 && j == n - 1) continue;
                std::size_t sp = j - i + 1, sq = n - (j - i) + 1;
                if (sp > 8 || sq > 8) continue;
                Poly p(u.begin() + std::ptrdiff_t(i), u.begin() + std::ptrdiff_t(j) + 1), q;
                for (std::size_t k = j; k != i; k = (k + 1) % n) q.push_back(u[k]);
                q.push_back(u[i]);
                if (!polyIsClearlyConvex(p) || !polyIsClearlyConvex(q)) continue;
                Census c = total;
                --c[a.size() - 3], --c[b.size() - 3], ++c[p.size() - 3], ++c[q.size() - 3];
                splits.push_back({std::move(p), std::move(q), distance(c, target)});
            }
        if (splits.empty()) continue;
        int best = INT32_MAX;
        for (auto& s : splits) best = std::min(best, s.d);
        if (best > current) continue;
        std::vector<std::size_t> ties;
        for (std::size_t k = 0; k < splits.size(); ++k)
            if (splits[k].d == best) ties.push_back(k);
        Split& chosen = splits[ties[rng.below(ties.size())]];
        --total[a.size() - 3], --total[b.size() - 3];
        ++total[chosen.p.size() - 3], ++total[chosen.q.size() - 3];
        a = std::move(chosen.p);
        b = std::move(chosen.q);
        current = best;
    }
}

}  // namespace

BuildResult buildTable(const std::vector<EntrySpec>& defs, const OutlineSource& outlines) {
    BuildResult result;
    // Candidates per record that is made from silhouettes; given records are fixed.
    struct Slot {
        std::size_t entry, record;
        std::vector<std::vector<Poly>> candidates;
        std::size_t chosen = 0;
    };
    std::vector<Slot> slots;
    for (std::size_t e = 0; e < defs.size(); ++e) {
        const EntrySpec& def = defs[e];
        BuiltEntry built{def.name, {}};
        std::vector<SourceOutline> src = def.given.empty() ? outlines(def.name) : std::vector<SourceOutline>{};
        for (std::size_t r = 0; r < def.records.size(); ++r) {
            BuiltRecord br{def.records[r], {}};
            if (!def.given.empty()) {
                br.polygons = def.given[r];
            } else {
                std::vector<Poly> mine;
                for (auto& o : src) {
                    if (o.record != int(r)) continue;
                    Poly snapped = snapToHalfPixels(o.points);
                    std::string why = checkOutline(snapped);
                    if (!why.empty()) {
                        result.errors.push_back(def.name + " record " + std::to_string(r + 1) + ": " + why);
                        continue;
                    }
                    mine.push_back(snapped);
                }
                if (mine.empty()) {
                    result.errors.push_back(def.name + " record " + std::to_string(r + 1) + ": no outline");
                } else {
                    std::string error;
                    auto cands = recordCandidates(mine, def.records[r].polygons, error);
                    if (cands.empty())
                        result.errors.push_back(def.name + " record " + std::to_string(r + 1) + ": " + error);
                    else
                        slots.push_back({e, r, std::move(cands), 0});
                }
            }
            built.records.push_back(std::move(br));
        }
        result.entries.push_back(std::move(built));
    }

    // Balance the table-wide census: pick per record the candidate that brings the total
    // nearest to the target, until no single change helps.
    Census total{};
    auto add = [&](const std::vector<Poly>& polys, int sign) {
        Census c = censusOfPolys(polys);
        for (int i = 0; i < 6; ++i) total[i] += sign * c[i];
    };
    for (auto& e : result.entries)
        for (auto& r : e.records) add(r.polygons, 1);
    for (auto& s : slots) add(s.candidates[0], 1);
    Census target = targetCensus();
    for (bool improved = true; improved;) {
        improved = false;
        for (auto& s : slots) {
            add(s.candidates[s.chosen], -1);
            std::size_t best = s.chosen;
            int bestD = INT32_MAX;
            for (std::size_t c = 0; c < s.candidates.size(); ++c) {
                add(s.candidates[c], 1);
                int d = distance(total, target);
                add(s.candidates[c], -1);
                // Only a strictly better census moves away from the current choice.
                if (d < bestD || (d == bestD && c == s.chosen)) bestD = d, best = c;
            }
            add(s.candidates[best], 1);
            if (best != s.chosen) s.chosen = best, improved = true;
        }
    }
    for (auto& s : slots) result.entries[s.entry].records[s.record].polygons = s.candidates[s.chosen];
    std::vector<std::vector<Poly>*> flexible;
    for (auto& s : slots) flexible.push_back(&result.entries[s.entry].records[s.record].polygons);
    if (!flexible.empty()) balanceByFlips(flexible, total, target);

    // Extents must be those of the table, rounded outward to whole pixels.
    for (auto& e : result.entries) {
        auto it = expectedExtents().find(e.name);
        if (it == expectedExtents().end()) continue;
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (auto& r : e.records)
            for (auto& p : r.polygons)
                for (auto& q : p) {
                    minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
                    minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
                }
        if (minX > maxX) continue;  // nothing built; reported already
        Extent got{int(std::floor(minX)), int(std::ceil(maxX)), int(std::floor(minY)), int(std::ceil(maxY))};
        const Extent& want = it->second;
        if (got.minX != want.minX || got.maxX != want.maxX || got.minY != want.minY || got.maxY != want.maxY) {
            char buf[200];
            std::snprintf(buf, sizeof buf, "%s: extent %d..%d x %d..%d, the table has %d..%d x %d..%d",
                          e.name.c_str(), got.minX, got.maxX, got.minY, got.maxY, want.minX, want.maxX, want.minY,
                          want.maxY);
            result.errors.push_back(buf);
        }
    }
    return result;
}

BuildResult buildCommittedTable() { return buildTable(entrySpecs(), silhouetteOutlines); }

std::string writeTableSource(const std::vector<BuiltEntry>& entries) {
    std::ostringstream polys, recs, ents;
    std::size_t polyIndex = 0, recIndex = 0;
    for (auto& e : entries) {
        ents << "    {\"" << e.name << "\", " << recIndex << ", " << e.records.size() << "},\n";
        for (std::size_t r = 0; r < e.records.size(); ++r) {
            const BuiltRecord& br = e.records[r];
            const RecordSpec& s = br.def;
            polys << "    // " << e.name;
            if (e.records.size() > 1) polys << ", record " << r + 1;
            polys << "\n";
            for (auto& p : br.polygons) {
                polys << "    {" << p.size() << ", {";
                for (std::size_t i = 0; i < p.size(); ++i)
                    polys << (i ? ", " : "") << "{" << fmt(p[i].x) << ", " << fmt(p[i].y) << "}";
                polys << "}},\n";
            }
            recs << "    {" << fmt(s.density) << ", " << fmt(s.friction) << ", " << fmt(s.restitution) << ", "
                 << s.categoryBits << "u, " << s.maskBits << "u, " << s.groupIndex << ", "
                 << (s.isSensor ? "true" : "false") << ", \"POLYGON\", " << polyIndex << ", " << br.polygons.size()
                 << "},  // " << e.name << "\n";
            polyIndex += br.polygons.size();
            ++recIndex;
        }
    }
    std::ostringstream out;
    out << "// Written by vlork-terrain-table (tools/terrain) from the terrain silhouettes in\n"
           "// src/art/terrain/TerrainSilhouettes.cpp. Do not edit: change the silhouettes and run\n"
           "//   build/tools/terrain/vlork-terrain-table src/game/pe/PhysicsDataTable.cpp\n"
           "#include \"game/pe/PhysicsDataTable.h\"\n\n"
           "namespace vlork::physics_table {\n\n"
           "// {vertex count, {x, y} in pixels}\n"
           "const Polygon POLYGONS[] = {\n"
        << polys.str()
        << "};\n\n"
           "// density, friction, restitution, category, mask, group, sensor, shape kind, first polygon,\n"
           "// polygon count\n"
           "const Record RECORDS[] = {\n"
        << recs.str()
        << "};\n\n"
           "const Entry ENTRIES[] = {\n"
        << ents.str()
        << "};\n\n"
           "const std::size_t ENTRY_COUNT = sizeof(ENTRIES) / sizeof(ENTRIES[0]);\n\n"
           "}  // namespace vlork::physics_table\n";
    return out.str();
}

}  // namespace vlork::terrain_table
