// SPDX-License-Identifier: GPL-3.0-or-later
// Built only by the test that expects this to fail: above the platform
// layer, Qt's headers are out of reach.
#include "platform/dialog.h"

#include <QtWidgets>

int main() {
    return 0;
}
