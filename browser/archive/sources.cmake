# The reader's sources, named once for the program's build and for the fuzzers' own projects.
set(WEBARCHIVE_SOURCES
  ArchiveRepair.cpp
  MemoryRoom.cpp
  MultipartNesting.cpp
  PageMarkup.cpp
  PartNames.cpp
  TransferEncoding.cpp
  PartTypes.cpp
  ReferenceRewriter.cpp
  UrlKey.cpp
  WebArchive.cpp)
