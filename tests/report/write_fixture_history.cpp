// Writes the report test's fixture history as the girl's Ki-history.csv into the folder given.
#include "history_fixture.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write_fixture_history FOLDER\n";
        return 2;
    }
    std::ofstream out(std::string(argv[1]) + "/Ki-history.csv", std::ios::binary);
    out << vext::test::kFixtureHistory;
    return out ? 0 : 1;
}
