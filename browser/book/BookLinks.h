#pragma once
// Where an address a book's page goes to leads, as the viewer takes it: the page policy
// decides a page's moves by it, and the book's check foresees them by the same.

#include <string>
#include <string_view>

struct Destination {
  enum class Kind {
    InTheBook,      // the book's own address, or one that never leaves the view (about:, data:, blob:)
    InThePage,      // runs in the page that holds it (javascript:): it leads nowhere
    LocalFile,      // a file: on this machine, opened the way the book's own files are
    MakersMachine,  // a file on the disk or network the book was made on, which is not the reader's
    Away,           // anywhere else: the web
  };
  Kind kind = Kind::Away;
  std::string file{};   // LocalFile: the file, in the system's encoding
  std::string shown{};  // MakersMachine: the address in the words its page wrote it in
};

Destination WhereItLeads(std::string_view url);

// A page's absolute file: URL as the book's own address of the same file, without its
// fragment; "" for any other URL. The server hands the web view a page's file: references so
// (the view follows no link from a book page to a file: address, and says nothing), and
// they are then served within the book's walls, or named as the maker's.
std::string FileUrlAsBookAddress(std::string_view url);

// A page's file: URL on a drive of its maker's disk whose path runs through a folder named
// File, in any letter case, as the book's own address of what lies beyond that folder, in the
// File folder that holds `page`; "" for any other URL. The maker's book was that folder, so its
// pages' absolute references and <base> point into it ("file:///C:/Kitob/File/rasm.jpg"). The
// last such folder is taken: what lies beyond it holds no File, so no folder of the maker's
// above the book is ever mistaken for one of the book's own. Nothing beyond it may climb out.
std::string MakersFileInTheBook(std::string_view url, const std::string& page);
