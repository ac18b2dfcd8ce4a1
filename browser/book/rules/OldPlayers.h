#pragma once
// The players of the old engine's time as a page names them: the media player's <object> and
// an <embed> of a sound or a film, which the book's media script gives the view's own player
// (our box in its place where no decoder plays the file), and a Flash animation, which it
// gives our box that names the file and offers it to the desktop's program. The script is
// handed these lists, and the book's check follows a page's players by the same.

#include <algorithm>
#include <string_view>

#include "PageReferences.h"

namespace book {

// What a file is taken for by the extension of its name, in any letter case.
inline constexpr std::string_view kFilmExtensions[] = {"avi", "wmv", "asf", "asx", "mpg", "mpeg",
                                                       "mp4", "m4v", "mov", "ogv", "webm"};
inline constexpr std::string_view kSoundExtensions[] = {"mp3", "wav", "wma", "mid", "midi", "rmi", "ogg",
                                                        "oga", "m4a", "aac", "au",  "aif",  "aiff"};
inline constexpr std::string_view kFlashExtensions[] = {"swf"};
inline constexpr std::string_view kFlashType = "application/x-shockwave-flash";

// The media player's classes, from its first version to its last, and the old engine's own;
// and Flash's.
inline constexpr std::string_view kPlayerClasses[] = {"22D6F312-B0F6-11D0-94AB-0080C74C7E95",
                                                      "6BF52A52-394A-11D3-B153-00C04F79FAA6",
                                                      "05589FA1-C356-11CE-BF01-00AA0055595A"};
inline constexpr std::string_view kFlashClass = "D27CDB6E-AE6D-11CF-96B8-444553540000";

// The <param>s of an object that name its file, the first found counting; an object's
// `data` names it where none does.
inline constexpr std::string_view kFlashFileParams[] = {"movie", "src"};
inline constexpr std::string_view kPlayerFileParams[] = {"filename", "url", "src"};

enum class OldPlayer {
  None,    // neither: the view shows the element as it is
  Player,  // a sound or a film, played by the view's own player
  Flash,   // an animation, for which our box stands
};

namespace detail {

constexpr bool SameNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// Whether the path of `src` (what stands before any "?" or "#") ends in ".extension".
template <size_t N>
constexpr bool NamedAs(std::string_view src, const std::string_view (&extensions)[N]) {
  const std::string_view path = src.substr(0, src.find_first_of("?#"));
  const size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view extension = path.substr(dot + 1);
  return std::any_of(std::begin(extensions), std::end(extensions),
                     [&](std::string_view known) { return SameNoCase(extension, known); });
}

// The class an object's classid names, without "clsid:" and the blanks around it.
constexpr std::string_view ClassOf(std::string_view classid) {
  while (!classid.empty() && Blank(classid.front())) classid.remove_prefix(1);
  while (!classid.empty() && Blank(classid.back())) classid.remove_suffix(1);
  return classid.size() > 6 && SameNoCase(classid.substr(0, 6), "clsid:") ? classid.substr(6) : std::string_view();
}

}  // namespace detail

// `type` in lower case, as every function here takes it.
constexpr bool IsFilm(std::string_view src, std::string_view type) {
  return type.starts_with("video/") || detail::NamedAs(src, kFilmExtensions);
}
constexpr bool IsSound(std::string_view src, std::string_view type) {
  return type.starts_with("audio/") || detail::NamedAs(src, kSoundExtensions);
}
constexpr bool IsFlash(std::string_view src, std::string_view type) {
  return type == kFlashType || detail::NamedAs(src, kFlashExtensions);
}

// What an <object> is taken for, by its attributes: its class, its type and its data.
constexpr OldPlayer ObjectPlayer(std::string_view classid, std::string_view type, std::string_view data) {
  const std::string_view named = detail::ClassOf(classid);
  if (detail::SameNoCase(named, kFlashClass) || IsFlash(data, type)) return OldPlayer::Flash;
  if (std::any_of(std::begin(kPlayerClasses), std::end(kPlayerClasses),
                  [&](std::string_view known) { return detail::SameNoCase(named, known); }) ||
      (!data.empty() && (IsFilm(data, type) || IsSound(data, type))))
    return OldPlayer::Player;
  return OldPlayer::None;
}

// What an <embed> that is not part of such an object is taken for, by its src and type.
constexpr OldPlayer EmbedPlayer(std::string_view src, std::string_view type) {
  if (src.empty()) return OldPlayer::None;
  if (IsFlash(src, type)) return OldPlayer::Flash;
  return IsFilm(src, type) || IsSound(src, type) ? OldPlayer::Player : OldPlayer::None;
}

}  // namespace book
