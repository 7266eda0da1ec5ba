// The fifty scenes, one function per day, in files by subject family.
#pragma once

#include "photo_kit.h"

namespace photos {

// land.cpp: fields, hills, mountains, deserts, skies and paths
void day01(Canvas& c);
void day04(Canvas& c);
void day05(Canvas& c);
void day08(Canvas& c);
void day14(Canvas& c);
void day15(Canvas& c);
void day18(Canvas& c);
void day20(Canvas& c);
void day29(Canvas& c);
void day30(Canvas& c);
void day33(Canvas& c);
void day35(Canvas& c);
void day38(Canvas& c);
void day41(Canvas& c);
void day43(Canvas& c);
void day48(Canvas& c);
// water.cpp: lakes, rivers, pools and coasts
void day03(Canvas& c);
void day11(Canvas& c);
void day12(Canvas& c);
void day24(Canvas& c);
void day26(Canvas& c);
void day31(Canvas& c);
void day32(Canvas& c);
// buildings.cpp: towns, buildings, walls, gardens and tombs
void day02(Canvas& c);
void day07(Canvas& c);
void day17(Canvas& c);
void day19(Canvas& c);
void day21(Canvas& c);
void day22(Canvas& c);
void day23(Canvas& c);
void day27(Canvas& c);
void day34(Canvas& c);
void day40(Canvas& c);
void day42(Canvas& c);
void day49(Canvas& c);
void day50(Canvas& c);
// interiors.cpp: rooms, tables and things seen close
void day06(Canvas& c);
void day09(Canvas& c);
void day10(Canvas& c);
void day13(Canvas& c);
void day16(Canvas& c);
void day25(Canvas& c);
void day28(Canvas& c);
void day36(Canvas& c);
void day37(Canvas& c);
void day39(Canvas& c);
void day44(Canvas& c);
void day45(Canvas& c);
void day46(Canvas& c);
void day47(Canvas& c);

} // namespace photos
