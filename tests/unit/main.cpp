#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
  // The program's text follows the reader's locale, as the toolkit sets it up at start.
  std::setlocale(LC_ALL, "");
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
