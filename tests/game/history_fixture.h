#pragma once
// A small history of the girl's over three days, with a line of garbage and a torn last line; the
// figures it should give are worked out by hand in report_test.cpp.
#include <string>

namespace vext::test {

inline const std::string kFixtureHistory =
    "\xEF\xBB\xBF"
    "Время,Игрок,Уровень,Показ (с),Слово 1,Слово 2,Слово 3,Слово 4,Слово 5,Найдено,Ошибок,Без ошибок,Счёт\r\n"
    "2024-03-01T10:00:00+03:00,Ki,1,8,кот,,,,,1,0,да,1\r\n"
    "2024-03-01T10:01:00+03:00,Ki,1,8,дом,,,,,1,2,нет,1\r\n"
    "2024-03-01T10:02:00+03:00,Ki,2,6,кот,\"ёж, \"\"колючий\"\"\",,,,2,0,да,2\r\n"
    "@@@ not a round \x01\xFF\r\n"
    "2024-03-02T18:00:00+03:00,Ki,2,6,дом,\"ёж, \"\"колючий\"\"\",,,,2,1,нет,2\r\n"
    "2024-03-02T18:01:00+03:00,Ki,2,6,кот,лук,,,,2,0,да,3\r\n"
    "2024-03-02T18:02:00+03:00,Ki,2,4,дом,кот,,,,2,1,нет,3\r\n"
    "2024-03-04T09:00:00+03:00,Ki,2,4,сыр,лук,,,,2,0,да,4\r\n"
    "2024-03-04T09:01:00+03:00,Ki,3,4,дом,мак,сыр,,,3,0,да,5\r\n"
    "2024-03-04T09:02:00+03:00,Ki,3,4,кот,ли";

} // namespace vext::test
