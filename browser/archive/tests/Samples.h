#pragma once
// Archives written the way real producers write them, with the images left
// for the caller: the reader tests give them any bytes, the on-screen tests
// give them pictures of known colours.
//
// Every sample lays its pictures out as 40x40 squares in a row along the top
// of the page, 50 pixels apart, in the order of the `images` argument.

#include <string>
#include <vector>

// A word processor's "single file web page": quoted-printable HTML with soft
// line breaks in windows-1251, file:///C:/ locations, the picture in a
// Mundarija_files/ folder named relatively. Its text reads "Привет, книга!".
std::string WordSinglePage(const std::vector<std::string>& images);  // 1 image

// A legacy browser's "web archive": absolute http locations, a picture named
// relatively, one root-relatively, one absolutely, and a fourth as the
// background of a box, named from the style sheet relative to the sheet.
std::string LegacyBrowserArchive(const std::vector<std::string>& images);  // 4 images

// A modern browser's single-file page: https locations, a style sheet and a
// frame by cid:, the frame's page painting itself rgb(0, 128, 0).
std::string ModernBrowserPage(const std::vector<std::string>& images);  // 1 image

// A mail client's message: a text/plain version first, then the HTML version
// with its picture by cid:.
std::string MailWithPicture(const std::vector<std::string>& images);  // 1 image

// A writer that folds every header line longer than 76 columns, the names
// of parts included: the page's Content-Location broken inside its path, a
// picture's put on the next line after a tab, a Content-ID broken inside the
// id. The page names its first picture relatively, its second by cid:.
std::string FoldedHeadersPage(const std::vector<std::string>& images);  // 2 images

// A legacy browser's web archive of a framed page: a multipart/alternative
// holds the frameset page and then its first frame, which shows the picture;
// the second frame, 50 pixels from the left, paints itself rgb(0, 128, 0).
std::string LegacyBrowserFramedPage(const std::vector<std::string>& images);  // 1 image

// A browser's web archive of a picture shown on its own: the picture is the
// only part, so it is shown as the web view shows a picture, not in a row.
std::string PictureOnlyArchive(const std::vector<std::string>& images);  // 1 image

// `archive` with the first delimiter line after its headers one dash short,
// as some writers leave it.
std::string WithFirstDelimiterOneDashShort(const std::string& archive);
