#pragma once

namespace vlork {

// One placement of a terrain or water piece: the piece id and where the piece's origin (the
// top-left corner of its art and of its outline) goes, in pixels of the level's content.
class TerrainInfo {
public:
    static constexpr int TERRAIN_1 = 1001, TERRAIN_2 = 1002, TERRAIN_3 = 1003, TERRAIN_4 = 1004, TERRAIN_5 = 1005,
                         TERRAIN_6 = 1006, TERRAIN_7 = 1007, TERRAIN_8 = 1008, TERRAIN_9 = 1009, TERRAIN_10 = 1010;
    static constexpr int TERRAIN_11 = 1011, TERRAIN_12 = 1012, TERRAIN_13 = 1013, TERRAIN_14 = 1014,
                         TERRAIN_15 = 1015, TERRAIN_16 = 1016, TERRAIN_17 = 1017, TERRAIN_18 = 1018,
                         TERRAIN_19 = 1019, TERRAIN_20 = 1020;
    static constexpr int TERRAIN_21 = 1021, TERRAIN_22 = 1022, TERRAIN_23 = 1023, TERRAIN_24 = 1024,
                         TERRAIN_25 = 1025, TERRAIN_26 = 1026, TERRAIN_27 = 1027, TERRAIN_28 = 1028,
                         TERRAIN_29 = 1029, TERRAIN_30 = 1030;
    static constexpr int TERRAIN_31 = 1031, TERRAIN_32 = 1032, TERRAIN_33 = 1033, TERRAIN_34 = 1034,
                         TERRAIN_35 = 1035, TERRAIN_36 = 1036, TERRAIN_37 = 1037, TERRAIN_38 = 1038,
                         TERRAIN_39 = 1039, TERRAIN_40 = 1040;
    static constexpr int WATER_1 = 2001;

    TerrainInfo(int type, double x, double y) : _type(type), _x(x), _y(y) {}

    int type() const { return _type; }
    void setType(int v) { _type = v; }
    double x() const { return _x; }
    void setX(double v) { _x = v; }
    double y() const { return _y; }
    void setY(double v) { _y = v; }

private:
    int _type;
    double _x;
    double _y;
};

}  // namespace vlork
