#pragma once
// The server's ways of making a Reply (see BookServer.h).

#include <string>

#include "BookServer.h"

// Both take the bytes or the stream over.
Reply BytesReply(GBytes* bytes, std::string contentType);
Reply StreamReply(GInputStream* stream, gint64 length, std::string contentType);
// One of our own pages, in UTF-8.
Reply PageReply(const std::string& html);
// Ends the load as failed.
Reply FailureReply(std::string message);

// The Content-Type for `mimeType` read in `charset` (none when it is ""). A
// label goes into it only when it is a plain token; anything else is left
// for the text itself to declare.
std::string WithCharset(const std::string& mimeType, const std::string& charset);
