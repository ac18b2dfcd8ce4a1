#pragma once
// Every text the check reports: the Uzbek sentence a publisher reads, and the technical
// detail beneath it. Names and references are given in UTF-8 as written.

#include <string>

#include "BookLayout.h"
#include "FileTypes.h"
#include "WebArchive.h"

struct Said {
  std::string sentence;     // Uzbek: what is wrong, what the reader meets, what to do
  std::string detail;       // English
  std::string reference{};  // the reference as written, where one is at fault
  std::string target{};     // the file it was looked for as
  std::string outcome{};    // what the reader meets, in English
};

namespace says {

Said NotAFolder(const std::string& folder);
Said NoFileFolder(const std::string& folder);
Said PageOutsideFile(const std::string& page);
// The check itself could not go on: no report is made.
Said OutOfMemory(const std::string& folder);
// The archive would take more memory to open than this machine or process leaves the check.
Said ArchiveOutOfMemory(const std::string& archive, const std::string& detail);

Said StartPageMissing(const std::string& name, book::StartPageRole role);
Said EmptyPage(const std::string& shown);
Said NulPage(const std::string& shown);
Said PlainPageAsArchive(const std::string& name);

Said MissingAnchor(const std::string& written, const std::string& anchor, const std::string& page);
Said MissingIcon(const std::string& written, const std::string& target);
// `ourBox`: the old engine's player or Flash, for which our box stands.
Said MissingTarget(const std::string& written, const std::string& where, const std::string& target,
                   bool ourBox = false);
Said FoundByLetterCase(const std::string& written, const std::string& asked, const std::string& found);
Said FoundByBackslashes(const std::string& written, const std::string& found);
Said FoundAsWindows1251(const std::string& written, const std::string& found);
Said OutsideFile(const std::string& written, const std::string& where, const std::string& target);
Said WebResource(const std::string& written, const std::string& where);
Said WebLink(const std::string& written, const std::string& where);
Said FolderTarget(const std::string& written, const std::string& target);
Said ArchiveAsResource(const std::string& written, const std::string& target);
Said SpecialTarget(const std::string& written, const std::string& target);
Said Document(const std::string& written, const std::string& target, const std::string& mimeType);
Said Program(const std::string& written, const std::string& target, const std::string& mimeType);
Said NotAPage(const std::string& written, const std::string& target, const std::string& held);
Said PictureBroken(const std::string& written, const std::string& target, BrokenPicture why, const std::string& type);
// `ourBox`: the old engine's player, for which our box stands where no decoder plays the file.
Said MediaDecoder(const std::string& written, const std::string& mimeType, const std::string& decoder, bool ourBox);
Said MediaOffered(const std::string& written, const std::string& target, const std::string& mimeType);
Said Flash(const std::string& written, const std::string& target);
Said CannotRead(const std::string& file, const std::string& why);

// What the viewer's archive reader says, as the viewer says it.
Said ArchiveDamaged(const std::string& viewerSays);
// What the reader mended in an archive; `part`, the location of the part it is in, if any.
Said ArchiveRepaired(Repair::Kind kind, const std::string& part);
Said ArchiveNoHtml(const std::string& rootType);
Said NotInArchive(const std::string& written, const std::string& url, const std::string& archiveName);
Said PartEncodingUnknown(const std::string& written, const std::string& part, const std::string& encoding,
                         const std::string& where);
Said PictureCutOff(const std::string& written, const std::string& part);
Said PartNeverUsed(const std::string& location, const std::string& mimeType);
Said PartShadowed(const std::string& location, const std::string& mimeType);

Said CharsetUndeclared(const std::string& decodedAs);
Said CharsetConflict(const std::string& first, const std::string& other);
Said CharsetGarbled(const std::string& declared);

Said SpecialFile(const std::string& kind);
Said LinkOutOfFile(const std::string& target);
Said DanglingLink(const std::string& target);
// Takes one string, while PortableNameProblems returns a list, so a caller has to join the
// problems first.
Said NameNotPortable(const std::string& problems);
Said NamesDifferByCase(const std::string& other);
Said Unreachable();

// The summary's two lines.
std::string Summary(size_t errors, size_t warnings, size_t notes);
// Takes the counts in the same order as Summary; ReportText adds the indent and the line breaks
// around both.
std::string SummaryDetail(size_t errors, size_t warnings, size_t notes);

}  // namespace says
