#pragma once
// What a book is on disk: a folder holding File, in any letter case, and in File the four
// pages the toolbar opens. The viewer and the book's check both find a book by this alone.

#include <string>

namespace book {

// The book's pages live here, as the window names it; on disk its letter case may differ.
inline constexpr char kFilesFolder[] = "File";

// What each start page is to the book, so that the check can name the one that is missing.
enum class StartPageRole { Home, Contents, Literature, Authors };

struct StartPage {
  const char* name;  // in File, with the letter case the window names it in
  StartPageRole role;
};

// In the order of the toolbar's buttons; the first is the page the book opens on.
inline constexpr StartPage kStartPages[] = {{"Index.html", StartPageRole::Home},
                                            {"Mundarija.mht", StartPageRole::Contents},
                                            {"Adabiyotlar.html", StartPageRole::Literature},
                                            {"MuALLIFLAR.html", StartPageRole::Authors}};

// The book a path names, or why it names none.
struct BookLayout {
  enum class Verdict {
    Book,
    NoSuchFolder,     // nothing there, or neither a folder nor a file
    NoFileFolder,     // a folder that holds no File and is not one itself
    PageOutsideFile,  // a file with no File among the folders above it
  } verdict;
  // For a book, its folder; otherwise the folder or file that was looked at. Absolute, without
  // a final "/", spelt as on disk where it exists, in the file name's own bytes.
  std::string folder;
  std::string files;  // the book's File folder, as spelt on disk; empty when no book
};

// `path` (relative to the current folder, or absolute) is the folder holding File, File itself,
// or a file anywhere inside File. Each name may differ in letter case from the one on disk, as
// the system the book was made on forgave it. Only looks: nothing is opened but folders listed.
BookLayout FindBook(const std::string& path);

}  // namespace book
