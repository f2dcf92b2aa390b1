#pragma once
#include <QApplication>

// The one Qt application object of the window tests (offscreen).
QApplication& QtTestApp();
