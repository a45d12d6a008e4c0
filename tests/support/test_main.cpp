// Shared main of the test programs: a QApplication on the offscreen platform unless the
// environment names another, and a private XDG runtime folder so Qt stays quiet as root.
#include "headless_setup.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    const vext::HeadlessSetup headless;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
