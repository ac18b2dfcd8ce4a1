#pragma once
// What every on-screen test shares: the one web view, a book folder of its
// own, and the check that nothing tried to reach the network.

#include <gtest/gtest.h>

#include "BookAddress.h"
#include "BookServer.h"
#include "Pictures.h"
#include "ScreenView.h"
#include "TempFolder.h"

// A folder name with a space, a percent sign and non-ASCII letters, which
// every address must carry through unharmed.
inline const std::string kStrangeFolder = "Kitob 100% \xD1\x9E\xD2\x9B\xD0\xB8\xD1\x88";

class OnScreen : public testing::Test {
 protected:
  void SetUp() override { attemptsBefore_ = view_.NetworkAttempts(); }
  void TearDown() override {
    EXPECT_EQ(view_.NetworkAttempts(), attemptsBefore_) << "the web view tried to reach the network";
  }

  // Opens the file at `path` as the program does, failing the test when it cannot be shown.
  void Show(const std::string& path) {
    ScreenView::Loaded loaded = view_.Open(path);
    ASSERT_FALSE(loaded.failed) << loaded.uri << ": " << loaded.error;
  }
  // The address the view shows the file at `path` at: for an archive, its root page's.
  static std::string Address(const std::string& path) {
    BookServer server;
    g_autofree char* folder = g_path_get_dirname(path.c_str());
    server.GrantFolder(folder);
    server.Answer(server.AddressOf(path), true);  // opens an archive
    return server.AddressOf(path);
  }
  // The address of `path` as an archive page's link to it is written, before the file is looked for.
  static std::string AsLinked(const std::string& path) {
    return FormatBookAddress({BookAddress::Kind::File, path, {}, {}, {}});
  }
  void ExpectColour(int x, int y, Rgb colour) {
    EXPECT_EQ(view_.WaitForColour(x, y, colour), colour) << "at (" << x << ", " << y << ") of " << view_.Uri();
  }

  ScreenView& view_ = ScreenView::Get();
  TempFolder book_;

 private:
  int attemptsBefore_ = 0;
};
