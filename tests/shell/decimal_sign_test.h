#pragma once
// Fixture for tests that run once under each decimal sign of the locale (instantiate with
// ::testing::Values(",", ".")).

#include <gtest/gtest.h>

#include <QString>

#include "shell/app_state.h"

class DecimalSignTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { App().DecimalSign = QString::fromLatin1(GetParam()); }
  // True under the decimal comma.
  static bool Comma() { return App().DecimalSign == QStringLiteral(","); }
  // The text with every "," written as the decimal sign under test.
  static QString L(const char* s) {
    return QString::fromUtf8(s).replace(QLatin1Char(','), App().DecimalSign);
  }
};
