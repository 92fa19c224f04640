/*
 * Holds the break-up outlines of twelve block kinds as XML text and turns them into corner lists,
 * and into convex pieces on request. The first call to outlines parses all the documents into one
 * static table, and later calls look a document up by its address. DOCUMENTS fixes the order of
 * the kinds, and documentOf and artSpecs do their index arithmetic on that order. convexPieces
 * works on whatever outline it is handed: split cuts it at an inward corner and recurses on both
 * sides. The geometry helpers share one sign rule, in which positive means clockwise on screen
 * because y points down.
 */
#include "game/pe/BlockPartsCoords.h"

#include <tinyxml2.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "game/actor/item/ItemInfo.h"

namespace vlork {

// Each outline follows the art of its part clip; the documents are the one source of both.
const char* const BlockPartsCoords::WOOD_BOARD = R"(<woodBoardRoot>
  <partCoords>
    <!-- 1 -->
    <vertex><x>-140</x><y>-6.5</y></vertex>
    <vertex><x>-97.8</x><y>-7</y></vertex>
    <vertex><x>-112</x><y>6</y></vertex>
    <vertex><x>-140</x><y>6</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 2 -->
    <vertex><x>-97.8</x><y>-7</y></vertex>
    <vertex><x>-38</x><y>-6.5</y></vertex>
    <vertex><x>-24.5</x><y>6.5</y></vertex>
    <vertex><x>-112</x><y>6</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 3 -->
    <vertex><x>-38</x><y>-6.5</y></vertex>
    <vertex><x>21</x><y>-6.5</y></vertex>
    <vertex><x>9</x><y>6.5</y></vertex>
    <vertex><x>-24.5</x><y>6.5</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 4 -->
    <vertex><x>21</x><y>-6.5</y></vertex>
    <vertex><x>83.5</x><y>-6</y></vertex>
    <vertex><x>96</x><y>7</y></vertex>
    <vertex><x>9</x><y>6.5</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 5 -->
    <vertex><x>83.5</x><y>-6</y></vertex>
    <vertex><x>140</x><y>-6</y></vertex>
    <vertex><x>140</x><y>6.5</y></vertex>
    <vertex><x>96</x><y>7</y></vertex>
  </partCoords>
</woodBoardRoot>)";

// Neighbouring parts of a board share an edge, so a corner on a seam is written twice. Parts 1 and
// 2 here both hold (-83, -7) and (-93, 6.5), and moving it in one part alone opens a gap or an
// overlap.
const char* const BlockPartsCoords::ICE_BOARD = R"(<iceBoardRoot>
  <partCoords>
    <!-- 1 -->
    <vertex><x>-140</x><y>-6.5</y></vertex>
    <vertex><x>-83</x><y>-7</y></vertex>
    <vertex><x>-93</x><y>6.5</y></vertex>
    <vertex><x>-140</x><y>6</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 2 -->
    <vertex><x>-83</x><y>-7</y></vertex>
    <vertex><x>-27</x><y>-7</y></vertex>
    <vertex><x>-16</x><y>6.5</y></vertex>
    <vertex><x>-93</x><y>6.5</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 3 -->
    <vertex><x>-27</x><y>-7</y></vertex>
    <vertex><x>36</x><y>-6.5</y></vertex>
    <vertex><x>25</x><y>6.5</y></vertex>
    <vertex><x>-16</x><y>6.5</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 4 -->
    <vertex><x>36</x><y>-6.5</y></vertex>
    <vertex><x>92</x><y>-7</y></vertex>
    <vertex><x>105</x><y>6</y></vertex>
    <vertex><x>25</x><y>6.5</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 5 -->
    <vertex><x>92</x><y>-7</y></vertex>
    <vertex><x>140</x><y>-7</y></vertex>
    <vertex><x>140</x><y>6.5</y></vertex>
    <vertex><x>105</x><y>6</y></vertex>
  </partCoords>
</iceBoardRoot>)";

// Corners run top left, top right, bottom right, bottom left, which gives positive area with y
// downward. Part 1 has top length 50, bottom length 61 and height 13, so twiceArea yields (50 +
// 61) * 13 = 1443.
const char* const BlockPartsCoords::STONE_BOARD = R"(<stoneBoardRoot>
  <partCoords>
    <!-- 1 -->
    <vertex><x>-140</x><y>-6</y></vertex>
    <vertex><x>-90</x><y>-6</y></vertex>
    <vertex><x>-79</x><y>7</y></vertex>
    <vertex><x>-140</x><y>7</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 2 -->
    <vertex><x>-90</x><y>-6</y></vertex>
    <vertex><x>-31</x><y>-6</y></vertex>
    <vertex><x>-40</x><y>7</y></vertex>
    <vertex><x>-79</x><y>7</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 3 -->
    <vertex><x>-31</x><y>-6</y></vertex>
    <vertex><x>30</x><y>-6</y></vertex>
    <vertex><x>42</x><y>7</y></vertex>
    <vertex><x>-40</x><y>7</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 4 -->
    <vertex><x>30</x><y>-6</y></vertex>
    <vertex><x>116</x><y>-6</y></vertex>
    <vertex><x>101</x><y>7</y></vertex>
    <vertex><x>42</x><y>7</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 5 -->
    <vertex><x>116</x><y>-6</y></vertex>
    <vertex><x>140</x><y>-5.5</y></vertex>
    <vertex><x>140</x><y>7</y></vertex>
    <vertex><x>101</x><y>7</y></vertex>
  </partCoords>
</stoneBoardRoot>)";

// Parts need not be convex or share exact corners. Part 4 bends inward at (-1, 2), where cross
// gives -103, so convexPieces has to cut it.
const char* const BlockPartsCoords::WOOD_TRIANGLE = R"(<woodTriangleRoot>
  <partCoords>
    <!-- 1 -->
    <vertex><x>0</x><y>-42</y></vertex>
    <vertex><x>14.5</x><y>-18.5</y></vertex>
    <vertex><x>-12</x><y>-22.5</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 2 -->
    <vertex><x>-12.5</x><y>-22</y></vertex>
    <vertex><x>1</x><y>-20</y></vertex>
    <vertex><x>-2</x><y>2</y></vertex>
    <vertex><x>-8</x><y>18</y></vertex>
    <vertex><x>-42</x><y>18</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 3 -->
    <vertex><x>26.5</x><y>-1.5</y></vertex>
    <vertex><x>42</x><y>19</y></vertex>
    <vertex><x>15</x><y>18</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 4 -->
    <vertex><x>14</x><y>18</y></vertex>
    <vertex><x>-7.5</x><y>18</y></vertex>
    <vertex><x>-1</x><y>2</y></vertex>
    <vertex><x>1.5</x><y>-20</y></vertex>
    <vertex><x>14</x><y>-18</y></vertex>
    <vertex><x>26</x><y>-1</y></vertex>
  </partCoords>
</woodTriangleRoot>)";

const char* const BlockPartsCoords::ICE_TRIANGLE = R"(<iceTriangleRoot>
  <partCoords>
    <!-- 1 -->
    <vertex><x>0</x><y>-43</y></vertex>
    <vertex><x>14.5</x><y>-18.5</y></vertex>
    <vertex><x>2</x><y>-12</y></vertex>
    <vertex><x>-13.5</x><y>-20.5</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 2 -->
    <vertex><x>-13.5</x><y>-22</y></vertex>
    <vertex><x>0</x><y>-16</y></vertex>
    <vertex><x>-3.5</x><y>2.5</y></vertex>
    <vertex><x>-17</x><y>19</y></vertex>
    <vertex><x>-42</x><y>19</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 3 -->
    <vertex><x>2</x><y>-14</y></vertex>
    <vertex><x>14</x><y>-5</y></vertex>
    <vertex><x>21</x><y>10</y></vertex>
    <vertex><x>19.5</x><y>19</y></vertex>
    <vertex><x>-15</x><y>19</y></vertex>
    <vertex><x>-6.5</x><y>-0.5</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 4 -->
    <vertex><x>15</x><y>-19.5</y></vertex>
    <vertex><x>42</x><y>19</y></vertex>
    <vertex><x>21.5</x><y>19</y></vertex>
    <vertex><x>8</x><y>-8.5</y></vertex>
  </partCoords>
</iceTriangleRoot>)";

const char* const BlockPartsCoords::STONE_TRIANGLE = R"(<stoneTriangleRoot>
  <partCoords>
    <!-- 1 -->
    <vertex><x>0</x><y>-42</y></vertex>
    <vertex><x>12</x><y>-22.5</y></vertex>
    <vertex><x>1</x><y>-20.5</y></vertex>
    <vertex><x>-11</x><y>-24</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 2 -->
    <vertex><x>-11.5</x><y>-24.5</y></vertex>
    <vertex><x>0</x><y>-20.5</y></vertex>
    <vertex><x>-7</x><y>2</y></vertex>
    <vertex><x>-27</x><y>-1.5</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 3 -->
    <vertex><x>12.5</x><y>-22.5</y></vertex>
    <vertex><x>27.5</x><y>-1.5</y></vertex>
    <vertex><x>12</x><y>4.5</y></vertex>
    <vertex><x>-6.5</x><y>4</y></vertex>
    <vertex><x>0.5</x><y>-20</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 4 -->
    <vertex><x>-27</x><y>-1</y></vertex>
    <vertex><x>-7</x><y>2</y></vertex>
    <vertex><x>2</x><y>10</y></vertex>
    <vertex><x>-1.5</x><y>20</y></vertex>
    <vertex><x>-42</x><y>19</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 5 -->
    <vertex><x>8</x><y>4.5</y></vertex>
    <vertex><x>27</x><y>-1</y></vertex>
    <vertex><x>42</x><y>19</y></vertex>
    <vertex><x>-3.5</x><y>18.5</y></vertex>
  </partCoords>
</stoneTriangleRoot>)";

const char* const BlockPartsCoords::WOOD_SQUARE = R"(<woodSquareRoot>
  <partCoords>
    <!-- 1 -->
    <vertex><x>-29</x><y>-29</y></vertex>
    <vertex><x>29</x><y>-29</y></vertex>
    <vertex><x>29</x><y>-10.5</y></vertex>
    <vertex><x>-29</x><y>-13.5</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 2 -->
    <vertex><x>-29</x><y>-12.5</y></vertex>
    <vertex><x>-3</x><y>-10</y></vertex>
    <vertex><x>-10.5</x><y>29</y></vertex>
    <vertex><x>-29</x><y>29</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 3 -->
    <vertex><x>-1</x><y>-9.5</y></vertex>
    <vertex><x>29</x><y>-9.5</y></vertex>
    <vertex><x>10.5</x><y>29</y></vertex>
    <vertex><x>-8.5</x><y>29</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 4 -->
    <vertex><x>29</x><y>-6.5</y></vertex>
    <vertex><x>29</x><y>29</y></vertex>
    <vertex><x>12</x><y>29</y></vertex>
  </partCoords>
</woodSquareRoot>)";

const char* const BlockPartsCoords::ICE_SQUARE = R"(<iceSquareRoot>
  <partCoords>
    <!-- 1 -->
    <vertex><x>-29</x><y>-29</y></vertex>
    <vertex><x>6.5</x><y>-29</y></vertex>
    <vertex><x>4.5</x><y>-15</y></vertex>
    <vertex><x>-2.5</x><y>-4</y></vertex>
    <vertex><x>-29</x><y>-10</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 2 -->
    <vertex><x>-3</x><y>-4</y></vertex>
    <vertex><x>29</x><y>8.5</y></vertex>
    <vertex><x>29</x><y>29</y></vertex>
    <vertex><x>-7</x><y>29</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 3 -->
    <vertex><x>29</x><y>9</y></vertex>
    <vertex><x>-3</x><y>-4.5</y></vertex>
    <vertex><x>4</x><y>-15</y></vertex>
    <vertex><x>6</x><y>-29</y></vertex>
    <vertex><x>29</x><y>-29</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 4 -->
    <vertex><x>-29</x><y>-9.5</y></vertex>
    <vertex><x>-2.5</x><y>-3.5</y></vertex>
    <vertex><x>-8.5</x><y>29</y></vertex>
    <vertex><x>-29</x><y>29</y></vertex>
  </partCoords>
</iceSquareRoot>)";

const char* const BlockPartsCoords::STONE_SQUARE = R"(<stoneSquareRoot>
  <partCoords>
    <!-- 1 -->
    <vertex><x>-29</x><y>-29</y></vertex>
    <vertex><x>9</x><y>-29</y></vertex>
    <vertex><x>29</x><y>-7</y></vertex>
    <vertex><x>0</x><y>-2</y></vertex>
    <vertex><x>-29</x><y>-10</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 2 -->
    <vertex><x>9.5</x><y>-29</y></vertex>
    <vertex><x>29</x><y>-29</y></vertex>
    <vertex><x>29</x><y>-7.5</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 3 -->
    <vertex><x>-1.5</x><y>-2</y></vertex>
    <vertex><x>1.5</x><y>-2</y></vertex>
    <vertex><x>10</x><y>29</y></vertex>
    <vertex><x>-8.5</x><y>29</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 4 -->
    <vertex><x>1</x><y>-2</y></vertex>
    <vertex><x>29</x><y>-6</y></vertex>
    <vertex><x>29</x><y>24</y></vertex>
    <vertex><x>24</x><y>29</y></vertex>
    <vertex><x>10</x><y>29</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 5 -->
    <vertex><x>-29</x><y>-9.5</y></vertex>
    <vertex><x>-0.5</x><y>-2</y></vertex>
    <vertex><x>-8</x><y>29</y></vertex>
    <vertex><x>-29</x><y>29</y></vertex>
  </partCoords>
</stoneSquareRoot>)";

// A round kind is a polygon too: its rim corners lie roughly 29 pixels from the origin, and the
// last corner of each part sits near the centre, where the parts meet.
const char* const BlockPartsCoords::WOOD_CIRCLE = R"(<woodCircleRoot>
  <partCoords>
    <!-- 1 -->
    <vertex><x>-22</x><y>18.5</y></vertex>
    <vertex><x>-29.5</x><y>0</y></vertex>
    <vertex><x>-27</x><y>-10.5</y></vertex>
    <vertex><x>-1.5</x><y>1</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 2 -->
    <vertex><x>-26</x><y>-13</y></vertex>
    <vertex><x>-19.5</x><y>-21.5</y></vertex>
    <vertex><x>-10.5</x><y>-27</y></vertex>
    <vertex><x>0</x><y>-29.5</y></vertex>
    <vertex><x>-1</x><y>-1</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 3 -->
    <vertex><x>3</x><y>-29</y></vertex>
    <vertex><x>12.5</x><y>-26.5</y></vertex>
    <vertex><x>20</x><y>-21</y></vertex>
    <vertex><x>26</x><y>-13</y></vertex>
    <vertex><x>28.5</x><y>-4</y></vertex>
    <vertex><x>0.5</x><y>-1</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 4 -->
    <vertex><x>30</x><y>0</y></vertex>
    <vertex><x>27.5</x><y>8.5</y></vertex>
    <vertex><x>24</x><y>16</y></vertex>
    <vertex><x>18.5</x><y>22</y></vertex>
    <vertex><x>13</x><y>26</y></vertex>
    <vertex><x>1</x><y>0.5</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 5 -->
    <vertex><x>10</x><y>27.5</y></vertex>
    <vertex><x>0</x><y>29.5</y></vertex>
    <vertex><x>-8.5</x><y>27.5</y></vertex>
    <vertex><x>-15.5</x><y>24.5</y></vertex>
    <vertex><x>-20.5</x><y>20.5</y></vertex>
    <vertex><x>-0.5</x><y>1.5</y></vertex>
  </partCoords>
</woodCircleRoot>)";

// The vertex inside the XML comment in part 3 is not an element, so the walk in parse passes over
// it and the part has six corners.
const char* const BlockPartsCoords::ICE_CIRCLE = R"(<iceCircleRoot>
  <partCoords>
    <!-- 1 -->
    <vertex><x>-8</x><y>-28</y></vertex>
    <vertex><x>0</x><y>-29</y></vertex>
    <vertex><x>10.5</x><y>-28.5</y></vertex>
    <vertex><x>20</x><y>-22.5</y></vertex>
    <vertex><x>27.5</x><y>-12.5</y></vertex>
    <vertex><x>30</x><y>-1</y></vertex>
    <vertex><x>3.5</x><y>-3</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 2 -->
    <vertex><x>30</x><y>0</y></vertex>
    <vertex><x>28</x><y>12</y></vertex>
    <vertex><x>21</x><y>21.5</y></vertex>
    <vertex><x>11</x><y>28</y></vertex>
    <vertex><x>-2.5</x><y>28</y></vertex>
    <vertex><x>4</x><y>-2.5</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 3 -->
    <vertex><x>-3</x><y>28</y></vertex>
    <vertex><x>-17</x><y>25</y></vertex>
    <vertex><x>-26.5</x><y>14</y></vertex>
    <!-- <vertex><x>-28.5</x><y>7</y></vertex> -->
    <vertex><x>-29</x><y>0</y></vertex>
    <vertex><x>-28.5</x><y>-10</y></vertex>
    <vertex><x>3.5</x><y>-2</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 4 -->
    <vertex><x>-28.5</x><y>-10.5</y></vertex>
    <vertex><x>-20</x><y>-22.5</y></vertex>
    <vertex><x>-8</x><y>-29</y></vertex>
    <vertex><x>3</x><y>-3</y></vertex>
  </partCoords>
</iceCircleRoot>)";

// Part 4 turns inward at its fourth corner, (-6, 15.5), and split divides it there in two; the
// numbers are traced in split.
const char* const BlockPartsCoords::STONE_CIRCLE = R"(<stoneCircleRoot>
  <partCoords>
    <!-- 1 -->
    <vertex><x>-19.5</x><y>-22</y></vertex>
    <vertex><x>-10</x><y>-27.5</y></vertex>
    <vertex><x>0</x><y>-30</y></vertex>
    <vertex><x>11</x><y>-27</y></vertex>
    <vertex><x>20</x><y>-21</y></vertex>
    <vertex><x>-2</x><y>2.5</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 2 -->
    <vertex><x>21</x><y>-21</y></vertex>
    <vertex><x>26.5</x><y>-10.5</y></vertex>
    <vertex><x>30</x><y>0</y></vertex>
    <vertex><x>27.5</x><y>8.5</y></vertex>
    <vertex><x>-1.5</x><y>3</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 3 -->
    <vertex><x>-1.5</x><y>3.5</y></vertex>
    <vertex><x>-5.5</x><y>15.5</y></vertex>
    <vertex><x>-15.5</x><y>25</y></vertex>
    <vertex><x>-27.5</x><y>10</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 4 -->
    <vertex><x>7.5</x><y>28</y></vertex>
    <vertex><x>0</x><y>28.5</y></vertex>
    <vertex><x>-14.5</x><y>26</y></vertex>
    <vertex><x>-6</x><y>15.5</y></vertex>
    <vertex><x>-2</x><y>3.5</y></vertex>
    <vertex><x>27.5</x><y>10</y></vertex>
    <vertex><x>22</x><y>18</y></vertex>
    <vertex><x>16</x><y>24.5</y></vertex>
  </partCoords>
  <partCoords>
    <!-- 5 -->
    <vertex><x>-27.5</x><y>9</y></vertex>
    <vertex><x>-29</x><y>0</y></vertex>
    <vertex><x>-26.5</x><y>-11.5</y></vertex>
    <vertex><x>-20.5</x><y>-21</y></vertex>
    <vertex><x>-2.5</x><y>3</y></vertex>
  </partCoords>
</stoneCircleRoot>)";

namespace {

using Outline = BlockPartsCoords::Outline;

// Rows are shapes (board, triangle, square, circle) and columns are materials (wood, ice, stone),
// so the index is shape * 3 + material; reordering entries breaks documentOf and artSpecs. The
// array stores the addresses of the members because an address is a constant expression, while the
// value of a const pointer that is not constexpr is not.
constexpr std::array<const char* const*, 12> DOCUMENTS = {
    &BlockPartsCoords::WOOD_BOARD,   &BlockPartsCoords::ICE_BOARD,    &BlockPartsCoords::STONE_BOARD,
    &BlockPartsCoords::WOOD_TRIANGLE, &BlockPartsCoords::ICE_TRIANGLE, &BlockPartsCoords::STONE_TRIANGLE,
    &BlockPartsCoords::WOOD_SQUARE,  &BlockPartsCoords::ICE_SQUARE,   &BlockPartsCoords::STONE_SQUARE,
    &BlockPartsCoords::WOOD_CIRCLE,  &BlockPartsCoords::ICE_CIRCLE,   &BlockPartsCoords::STONE_CIRCLE,
};

// The text of an element as a number, independent of the C locale (tinyxml2 reads numbers with
// sscanf).
std::optional<double> numberIn(const tinyxml2::XMLElement* e) {
    // A missing element and an element without text both end as null here, so the caller need not
    // check what FirstChildElement returned.
    const char* text = e ? e->GetText() : nullptr;
    if (!text) return std::nullopt;
    const char* end = text + std::strlen(text);
    double v = 0;
    // from_chars skips no leading blanks and stops at the first character that does not fit, so
    // the text counts only if it was used up: "6.5" passes, " 6.5" and "6.5px" do not. It also
    // accepts "inf" and "nan", which the isfinite test turns away before they reach the area sums.
    auto [last, error] = std::from_chars(text, end, v);
    if (error != std::errc() || last != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Walks root, partCoords and vertex in document order and builds one outline per partCoords
// element. Unreadable XML gives an empty list, and a bad corner costs that corner alone, so a
// mistake in one table leaves the others usable.
std::vector<Outline> parse(const char* document) {
    std::vector<Outline> outlines;
    tinyxml2::XMLDocument doc;
    // The nodes belong to doc and die with it when the function returns, which is why the numbers
    // are copied out into points.
    const tinyxml2::XMLElement* root = doc.Parse(document) == tinyxml2::XML_SUCCESS ? doc.RootElement() : nullptr;
    if (!root) {
        std::fprintf(stderr, "vlork: a broken-part table is not readable XML; that block breaks into no parts\n");
        return outlines;
    }
    // Bad corners are counted and reported in a single message after the loop, not one by one.
    int badCorners = 0;
    for (auto* part = root->FirstChildElement("partCoords"); part; part = part->NextSiblingElement("partCoords")) {
        Outline outline;
        for (auto* v = part->FirstChildElement("vertex"); v; v = v->NextSiblingElement("vertex")) {
            // Both coordinates must be readable; a corner with just one of them is dropped whole,
            // and its neighbours then become adjacent.
            auto x = numberIn(v->FirstChildElement("x")), y = numberIn(v->FirstChildElement("y"));
            if (x && y) outline.push_back({*x, *y});
            else ++badCorners;
        }
        // The outline is added even if no corner survived, so index i in the list stays the i-th
        // partCoords element of the document.
        outlines.push_back(std::move(outline));
    }
    if (badCorners)
        std::fprintf(stderr, "vlork: the broken-part table <%s> has %d corner(s) without two numbers; left out\n",
                     root->Name(), badCorners);
    return outlines;
}

// Twice the signed area of the triangle o, a, b. Going right and then down on screen is positive:
// o (0, 0), a (1, 0), b (0, 1) gives 1. Zero means the three points lie on one line.
double cross(const platform::Point& o, const platform::Point& a, const platform::Point& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum over the closed outline. It is left doubled because callers look just at its sign
// or compare it with other doubled areas. An empty outline gives 0, since the loop with the modulo
// never runs.
double twiceArea(const Outline& p) {
    double s = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const auto& a = p[i];
        const auto& b = p[(i + 1) % p.size()];
        s += a.x * b.y - b.x * a.y;
    }
    return s;
}

// Whether corner i turns the positive way (a convex corner of a positive outline).
bool turnsPositive(const Outline& p, std::size_t i) {
    const std::size_t n = p.size();
    // Adding n before subtracting 1 keeps the unsigned index from wrapping at corner 0. A straight
    // corner has cross 0 and so does not count as positive.
    return cross(p[(i + n - 1) % n], p[i], p[(i + 1) % n]) > 0;
}

// The area test rejects an outline that runs the wrong way round or encloses nothing. Because
// turnsPositive is strict, one corner in the middle of a straight edge is enough to make the
// answer false.
bool isConvex(const Outline& p) {
    if (p.size() < 3 || twiceArea(p) <= 0) return false;
    for (std::size_t i = 0; i < p.size(); ++i)
        if (!turnsPositive(p, i)) return false;
    return true;
}

// The corners from `from` to `to`, going forward round the outline, both included.
Outline run(const Outline& p, std::size_t from, std::size_t to) {
    Outline out;
    // The end test comes after the push so that `to` itself is included, and the index wraps past
    // the last corner: from 6 to 3 in an outline of 8 gives 6, 7, 0, 1, 2, 3. `to` must be a valid
    // index, or the loop would never end.
    for (std::size_t i = from;; i = (i + 1) % p.size()) {
        out.push_back(p[i]);
        if (i == to) break;
    }
    return out;
}

bool properlyCross(const platform::Point& a, const platform::Point& b, const platform::Point& c,
                   const platform::Point& d) {
    // d1 and d2 tell on which side of line ab the points c and d lie, and d3 and d4 do the same
    // for a and b against line cd. The segments cross when both pairs have opposite signs; a zero,
    // meaning an end on the other line, is not a crossing.
    const double d1 = cross(a, b, c), d2 = cross(a, b, d), d3 = cross(c, d, a), d4 = cross(c, d, b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// A diagonal from r to k that lies inside the outline: it crosses no edge, and both sides
// have positive area.
bool isDiagonal(const Outline& p, std::size_t r, std::size_t k) {
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        // Edges that start or end at r or k meet the diagonal at its own end, so they are left out
        // of the crossing test.
        if (i == r || j == r || i == k || j == k) continue;
        if (properlyCross(p[r], p[k], p[i], p[j])) return false;
    }
    // A diagonal can miss every edge and still run outside the outline; one side then comes out
    // reversed. In part 4 of STONE_CIRCLE, the diagonal from corner 2 to corner 4 passes outside
    // the inward corner 3, and the run 2, 3, 4 has twice the area -60.
    return twiceArea(run(p, r, k)) > 0 && twiceArea(run(p, k, r)) > 0;
}

// Appends the pieces of p to the list, cutting at the first corner that does not turn positive. In
// part 4 of STONE_CIRCLE that is corner 3, and the candidate ends are corners 5, 6, 7, 0 and 1.
// Corner 6 wins: both sides are convex, with doubled areas 617.75 and 624.5, where corner 5 would
// leave 380 and 862.25. The two recursive calls then find nothing to cut and add pieces of 4 and 6
// corners.
void split(const Outline& p, std::vector<Outline>& pieces, int depth) {
    const std::size_t n = p.size();
    std::optional<std::size_t> reflex;
    for (std::size_t i = 0; i < n && !reflex; ++i)
        if (!turnsPositive(p, i)) reflex = i;
    // Three ways to stop: no inward or straight corner is left, a triangle has no diagonal to cut
    // along, or the recursion has reached its limit. The outline is then added as it stands.
    if (!reflex || n < 4 || depth > 8) {
        pieces.push_back(p);
        return;
    }
    // Of the diagonals from the reflex corner, the one whose two sides are most nearly the
    // same size; convex sides win over sides that still need splitting.
    const std::size_t r = *reflex;
    std::optional<std::size_t> best;
    // Any accepted diagonal has positive area on both sides, so its score beats -1 and the first
    // one found is taken.
    double bestScore = -1;
    // Steps 1 and n - 1 lead to the direct neighbours of r, which are joined to it by edges, so
    // the range is 2 to n - 2.
    for (std::size_t step = 2; step + 1 < n; ++step) {
        const std::size_t k = (r + step) % n;
        if (!isDiagonal(p, r, k)) continue;
        Outline a = run(p, r, k), b = run(p, k, r);
        const double small = std::min(twiceArea(a), twiceArea(b));
        // The bonus is far above any area at these pixel sizes, so a cut into two convex sides
        // beats every other cut, and the smaller area ranks the cuts within each group. The larger
        // this smaller area, the fewer slivers result.
        const double score = small + (isConvex(a) && isConvex(b) ? 1e12 : 0);
        // The comparison is strict, so on a tie the diagonal met first stays and the result is the
        // same on every run.
        if (score > bestScore) bestScore = score, best = k;
    }
    // With no inner diagonal from this corner, the outline is kept uncut; other corners are not
    // tried.
    if (!best) {
        pieces.push_back(p);
        return;
    }
    // Both sides keep the two ends of the diagonal, so their corner counts add up to n + 2 and
    // each is below n. The recursion therefore works on ever smaller outlines.
    split(run(p, r, *best), pieces, depth + 1);
    split(run(p, *best, r), pieces, depth + 1);
}

}  // namespace

// The result is a reference into a static table, so it stays valid for callers that hold on to it
// until the program's statics are destroyed.
const std::vector<BlockPartsCoords::Outline>& BlockPartsCoords::outlines(const char* document) {
    // A static local is initialised once, at the first call, and C++ makes other threads wait
    // until that is done. All twelve documents are parsed then, so any message about a bad table
    // appears at that moment.
    static const std::array<std::vector<Outline>, DOCUMENTS.size()> tables = [] {
        std::array<std::vector<Outline>, DOCUMENTS.size()> t;
        for (std::size_t i = 0; i < DOCUMENTS.size(); ++i) t[i] = parse(*DOCUMENTS[i]);
        return t;
    }();
    // This compares addresses, not text: pass one of the class's members or a result of
    // documentOf. A separate copy of the same XML matches nothing, and neither does null.
    for (std::size_t i = 0; i < DOCUMENTS.size(); ++i)
        if (*DOCUMENTS[i] == document) return tables[i];
    // Static as well, because the function returns a reference and a local list would be gone by
    // then.
    static const std::vector<Outline> none;
    return none;
}

const char* BlockPartsCoords::documentOf(std::int32_t materialType, std::int32_t shapeType) {
    using I = ItemInfo;
    // The identifiers are compared one by one and mapped to a column, so nothing here depends on
    // their numeric values. Any other material becomes -1.
    const int m = materialType == I::MATERIAL_TYPE_WOOD ? 0 : materialType == I::MATERIAL_TYPE_ICE ? 1
                : materialType == I::MATERIAL_TYPE_STONE ? 2 : -1;
    const int s = shapeType == I::SHAPE_TYPE_BOARD ? 0 : shapeType == I::SHAPE_TYPE_TRIANGLE ? 1
                : shapeType == I::SHAPE_TYPE_SQUARE ? 2 : shapeType == I::SHAPE_TYPE_CIRCLE ? 3 : -1;
    // This has to come before the index is formed: a negative number cast to size_t would become a
    // huge index.
    if (m < 0 || s < 0) return nullptr;
    // Ice square, for example, has s = 2 and m = 1, which gives 2 * 3 + 1 = 7, the place of
    // ICE_SQUARE.
    return *DOCUMENTS[std::size_t(s * 3 + m)];
}

// Starts split at depth 0 with an empty list. The input is not changed, and an empty outline comes
// back as one empty piece.
std::vector<BlockPartsCoords::Outline> BlockPartsCoords::convexPieces(const Outline& outline) {
    std::vector<Outline> pieces;
    split(outline, pieces, 0);
    return pieces;
}

std::vector<art::BlockArtSpec> BlockPartsCoords::artSpecs() {
    using M = art::BlockMaterial;
    using S = art::BlockShape;
    // These two lists must follow the column and row order of DOCUMENTS, or a kind would be paired
    // with the outlines of another.
    const M materials[] = {M::Wood, M::Ice, M::Stone};
    const S shapes[] = {S::Board, S::Triangle, S::Square, S::Circle};
    std::vector<art::BlockArtSpec> specs;
    // This reverses the arithmetic of documentOf: for i = 7, 7 % 3 = 1 is ice and 7 / 3 = 2 is
    // square. The specs come out in the order of DOCUMENTS.
    for (std::size_t i = 0; i < DOCUMENTS.size(); ++i)
        specs.push_back({materials[i % 3], shapes[i / 3], outlines(*DOCUMENTS[i])});
    return specs;
}

}  // namespace vlork
