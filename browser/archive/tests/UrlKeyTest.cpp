/*
 * Holds URL handling to its rules: several spellings of one address must come out of CanonicalUrl
 * as equal text, while addresses that differ must stay apart. ResolveUrl joins a reference to a
 * base, and what it gives must already be in canonical form. SplitAtPath is checked for where it
 * cuts and for which URLs it refuses. The tests share no state, so a new spelling needs just a row
 * in one of the tables.
 */
#include <gtest/gtest.h>

#include "UrlKey.h"

namespace {

struct Spelling {
  const char* stored;
  const char* asked;
};

class SameUrl : public testing::TestWithParam<Spelling> {};

TEST_P(SameUrl, HasOneCanonicalText) {
  std::string stored = CanonicalUrl(GetParam().stored);
  // A URL that cannot be read as absolute gives an empty string, so two refused spellings would
  // compare equal and the row would pass for nothing.
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(stored, CanonicalUrl(GetParam().asked));
}

INSTANTIATE_TEST_SUITE_P(Spellings, SameUrl,
                         testing::Values(Spelling{"http://example.com/a.png", "HTTP://Example.COM/a.png"},
                                         Spelling{"http://example.com/a.png", "http://example.com:80/a.png"},
                                         Spelling{"https://example.com/a.png", "https://example.com:443/a.png"},
                                         Spelling{"http://example.com/a.png", "http://example.com/b/../c/./../a.png"},
                                         Spelling{"http://example.com/a.png", "http://example.com/a.png#top"},
                                         Spelling{"http://example.com/a.png", "http://example.com/a%2Epng"},
                                         Spelling{"http://example.com/a.png", "  http://example.com/a\n.png "},
                                         Spelling{"http://example.com/?q=a b", "http://example.com/?q=a%20b"},
                                         Spelling{"file:///C:/Doc/rasm 1.png", "file:///C:/Doc/rasm%201.png"},
                                         Spelling{"file:///C:/Doc/rasm 1.png", "file:///C:\\Doc\\rasm 1.png"},
                                         Spelling{"file:///C:/Doc/rasm 1.png", "file://localhost/C:/Doc/rasm%201.png"},
                                         Spelling{"file:///C:/Doc/rasm 1.png", "file:/C:/Doc/rasm%201.png"},
                                         Spelling{"file:///C:/Doc/рис.png", "file:///C:/Doc/%D1%80%D0%B8%D1%81.png"},
                                         Spelling{"file:///C:/Doc/100%.png", "file:///C:/Doc/100%25.png"},
                                         Spelling{"file:///C:/Doc/it's (1).png",
                                                  "file:///C:/Doc/it%27s%20%281%29.png"}));

class DifferentUrl : public testing::TestWithParam<Spelling> {};

TEST_P(DifferentUrl, StaysDifferent) {
  EXPECT_NE(CanonicalUrl(GetParam().stored), CanonicalUrl(GetParam().asked));
}

// Letter case counts in a path though not in a host. %2F must stay escaped: decoded, it would turn
// the single segment a%2Fb.png into b.png inside a folder a.
INSTANTIATE_TEST_SUITE_P(Spellings, DifferentUrl,
                         testing::Values(Spelling{"http://example.com/a.png", "http://example.com/A.png"},
                                         Spelling{"http://example.com/a/b.png", "http://example.com/a%2Fb.png"},
                                         Spelling{"http://example.com/a.png", "https://example.com/a.png"},
                                         Spelling{"http://example.com/a.png?x=1", "http://example.com/a.png"}));

TEST(CanonicalUrl, ReadsBackTheSame) {
  for (const char* odd :
       {"file::///C:/x.png", "file:C:/x.png", "file:///", "http://[::1]:8080/a", "x-y://h/%zz?%", "thismessage:/a%2Fb",
        "cid:a%40b", "HTTP://user@Host:81?q#f", "urn:a:b", "thismessage://Host%3e%41;%20x=%22/p",
        "http://ex%3ample.com/a", "http://us%40er%3Ahost/a"}) {
    // The first result is fed back in, and a second pass must change nothing. With us%40er%3Ahost,
    // for instance, decoding the escapes would leave us@er:host, which the next pass would read as
    // a user, a host and a port.
    std::string canonical = CanonicalUrl(odd);
    EXPECT_EQ(CanonicalUrl(canonical), canonical) << odd;
  }
}

TEST(ResolveUrl, GivesTextThatReadsBackTheSame) {
  // Taking the dots out of ..//host/x or /.//x leaves a path that starts with two slashes. Written
  // straight after thismessage: it would be read back as a host, so the result must keep the two
  // apart.
  for (const char* reference : {"..//host/x", "C:/..//5F3C2?B10/M", "//h/p", "/.//x"}) {
    std::string resolved = ResolveUrl("thismessage:/", reference);
    EXPECT_EQ(CanonicalUrl(resolved), resolved) << reference;
  }
}

TEST(CanonicalUrl, IsEmptyForRelativeReferences) {
  // Without a scheme there is nothing absolute to put in canonical form, and the empty string is
  // how the caller learns it.
  EXPECT_EQ(CanonicalUrl("Doc_files/image001.png"), "");
  EXPECT_EQ(CanonicalUrl("/img/x.png"), "");
  EXPECT_EQ(CanonicalUrl(""), "");
}

struct Resolution {
  const char* base;
  const char* reference;
  const char* expected;
};

class Resolves : public testing::TestWithParam<Resolution> {};

TEST_P(Resolves, AgainstTheBase) {
  EXPECT_EQ(ResolveUrl(GetParam().base, GetParam().reference), GetParam().expected);
}

// ../css/site.css drops index.html, then news, giving /css/site.css. A reference with a scheme of
// its own, such as cid:abc@x, ignores the base.
INSTANTIATE_TEST_SUITE_P(References, Resolves,
                         testing::Values(Resolution{"file:///C:/Users/x/Doc.htm", "Doc_files/image001.png",
                                                    "file:///C:/Users/x/Doc_files/image001.png"},
                                         Resolution{"http://example.com/news/index.html", "/img/banner.png",
                                                    "http://example.com/img/banner.png"},
                                         Resolution{"http://example.com/news/index.html", "../css/site.css",
                                                    "http://example.com/css/site.css"},
                                         Resolution{"http://example.com/news/index.html",
                                                    "https://cdn.example.net/a.js", "https://cdn.example.net/a.js"},
                                         Resolution{"thismessage:/", "a b.png", "thismessage:/a%20b.png"},
                                         Resolution{"thismessage:/", "cid:abc@x", "cid:abc@x"}));

TEST(SplitAtPath, CutsBeforeThePath) {
  auto web = SplitAtPath("http://example.com:8080/a/b.png?x=1");
  ASSERT_TRUE(web);
  EXPECT_EQ(web->origin, "http://example.com:8080");
  EXPECT_EQ(web->path, "/a/b.png?x=1");

  // The host is empty here, so the origin keeps both slashes and the path begins at the third.
  auto file = SplitAtPath("file:///C:/Doc.htm");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->origin, "file://");
  EXPECT_EQ(file->path, "/C:/Doc.htm");

  auto message = SplitAtPath("thismessage:/a.png");
  ASSERT_TRUE(message);
  EXPECT_EQ(message->origin, "thismessage:");
  EXPECT_EQ(message->path, "/a.png");

  // Nothing after the colon starts with a slash, so there is no path to cut at and the result is
  // empty.
  EXPECT_FALSE(SplitAtPath("cid:abc@x"));
  EXPECT_FALSE(SplitAtPath("about:blank"));
}

}  // namespace
