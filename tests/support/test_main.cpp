// Test main of the test programs whose application object is a plain one.
#include <QApplication>

#include "support/MainDeTeste.h"

int main(int argc, char** argv) {
    return testsupport::rodaTestes<QApplication>(argc, argv);
}
