/*
 * Builds complete MHTML and mail messages in memory from fixed text and the image bytes the caller
 * passes. Each builder joins headers, delimiters and parts, and sends its pictures through one
 * helper that adds the base64 encoding. Images are read with at(), so a list that is too short
 * throws std::out_of_range, while extra entries are ignored. The last function instead takes a
 * finished archive and damages its first delimiter. Nothing is shared between calls.
 */
#include "Samples.h"

#include "MimeText.h"

namespace {

// The header must end with a line break and hold no blank line, because the encoding header and
// the blank line that ends the headers are added here. The final line break makes the delimiter
// that the caller adds next start on its own line.
std::string ImagePart(const std::string& header, const std::string& image) {
  return header + "Content-Transfer-Encoding: base64\r\n\r\n" + Base64Lines(image) + "\r\n";
}

}  // namespace

// The picture is found only after decoding: "Mundarija_fil=", a line break and "es/image001.png"
// join into Mundarija_files/image001.png, which resolves against the page's location to the
// picture's Content-Location. The text is split in the same way, =CF=F0=E8 and =E2=E5=F2 forming
// one word in windows-1251. Each literal equals sign has to be written as =3D. The line before the
// first delimiter is preamble, which belongs to no part.
std::string WordSinglePage(const std::vector<std::string>& images) {
  return "MIME-Version: 1.0\r\n"
         "Content-Type: multipart/related; boundary=\"----=_NextPart_01DA0000.5F3C2B10\"\r\n"
         "\r\n"
         "Bu hujjat bitta fayldan iborat veb-sahifa.\r\n"
         "\r\n"
         "------=_NextPart_01DA0000.5F3C2B10\r\n"
         "Content-Location: file:///C:/5F3C2B10/Mundarija.htm\r\n"
         "Content-Transfer-Encoding: quoted-printable\r\n"
         "Content-Type: text/html; charset=\"windows-1251\"\r\n"
         "\r\n"
         "<html xmlns:v=3D\"urn:schemas-microsoft-com:vml\"\r\n"
         "xmlns:o=3D\"urn:schemas-microsoft-com:office:office\">\r\n"
         "<head>\r\n"
         "<meta name=3DGenerator content=3D\"Microsoft Word 15\">\r\n"
         "<link rel=3DFile-List href=3D\"Mundarija_files/filelist.xml\">\r\n"
         "<style>body{margin:0} p{position:absolute;top:60px;margin:0}</style>\r\n"
         "</head>\r\n"
         "<body lang=3DRU>\r\n"
         "<img width=3D40 height=3D40 style=3D\"position:absolute;left:0;top:0\" src=3D\"Mundarija_fil=\r\n"
         "es/image001.png\">\r\n"
         "<p class=3DMsoNormal id=3Dtext>=CF=F0=E8=\r\n"
         "=E2=E5=F2, =EA=ED=E8=E3=E0!</p>\r\n"
         "</body>\r\n"
         "</html>\r\n"
         "\r\n"
         "------=_NextPart_01DA0000.5F3C2B10\r\n" +
         ImagePart("Content-Location: file:///C:/5F3C2B10/Mundarija_files/image001.png\r\n"
                   "Content-Type: image/png\r\n",
                   images.at(0)) +
         "------=_NextPart_01DA0000.5F3C2B10\r\n"
         "Content-Location: file:///C:/5F3C2B10/Mundarija_files/filelist.xml\r\n"
         "Content-Transfer-Encoding: quoted-printable\r\n"
         "Content-Type: text/xml; charset=\"utf-8\"\r\n"
         "\r\n"
         "<xml xmlns:o=3D\"urn:schemas-microsoft-com:office:office\">\r\n"
         " <o:File HRef=3D\"image001.png\"/>\r\n"
         "</xml>\r\n"
         "------=_NextPart_01DA0000.5F3C2B10--\r\n";
}

// The order of the images must match the left offsets in the style sheet: logo at 0, banner at 50,
// photo at 100, tile at 150. The page in /news/ reaches its sheet by ../css/site.css, and the
// sheet in /css/ reaches the tile by ../img/tile.png, which gives /img/tile.png.
std::string LegacyBrowserArchive(const std::vector<std::string>& images) {
  // Kept in one place so the header and the delimiter lines cannot drift apart. A delimiter is
  // "--" plus this text, and the last one has another "--" at its end.
  const std::string boundary = "----=_NextPart_000_0000_01D054C1.2D4A7B30";
  // Adjacent literals merge before any + is applied, so the first + has the std::string boundary
  // beside it. A + between two of the opening literals would not compile.
  return "From: <Saved by Windows Internet Explorer 8>\r\n"
         "Subject: Yangiliklar\r\n"
         "Date: Mon, 2 Mar 2015 10:00:00 +0500\r\n"
         "MIME-Version: 1.0\r\n"
         "Content-Type: multipart/related;\r\n"
         "\ttype=\"text/html\";\r\n"
         "\tboundary=\"" + boundary + "\"\r\n"
         "X-MimeOLE: Produced By Microsoft MimeOLE V6.1.7601.17609\r\n"
         "\r\n"
         "This is a multi-part message in MIME format.\r\n"
         "\r\n"
         "--" + boundary + "\r\n"
         "Content-Type: text/html;\r\n"
         "\tcharset=\"utf-8\"\r\n"
         "Content-Transfer-Encoding: quoted-printable\r\n"
         "Content-Location: http://example.com/news/index.html\r\n"
         "\r\n"
         "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\r\n"
         "<HTML><HEAD><TITLE>Yangiliklar</TITLE>\r\n"
         "<LINK rel=3Dstylesheet type=3Dtext/css href=3D\"../css/site.css\">\r\n"
         "</HEAD>\r\n"
         "<BODY>\r\n"
         "<IMG id=3Drelative src=3D\"logo.png\">\r\n"
         "<IMG id=3Droot src=3D\"/img/banner.png\">\r\n"
         "<IMG id=3Dabsolute src=3D\"http://example.com/news/photo.png\">\r\n"
         "<DIV id=3Dstyled></DIV>\r\n"
         "</BODY></HTML>\r\n"
         "\r\n"
         "--" + boundary + "\r\n"
         "Content-Type: text/css\r\n"
         "Content-Transfer-Encoding: 7bit\r\n"
         "Content-Location: http://example.com/css/site.css\r\n"
         "\r\n"
         "body { margin: 0 }\r\n"
         "img, div { position: absolute; top: 0; width: 40px; height: 40px }\r\n"
         "#relative { left: 0 } #root { left: 50px } #absolute { left: 100px }\r\n"
         "#styled { left: 150px; background: url(../img/tile.png) }\r\n"
         "\r\n"
         "--" + boundary + "\r\n" +
         ImagePart("Content-Type: image/png\r\nContent-Location: http://example.com/news/logo.png\r\n", images.at(0)) +
         "--" + boundary + "\r\n" +
         ImagePart("Content-Type: image/png\r\nContent-Location: http://example.com/img/banner.png\r\n", images.at(1)) +
         "--" + boundary + "\r\n" +
         ImagePart("Content-Type: image/png\r\nContent-Location: http://example.com/news/photo.png\r\n", images.at(2)) +
         "--" + boundary + "\r\n" +
         ImagePart("Content-Type: image/png\r\nContent-Location: http://example.com/img/tile.png\r\n", images.at(3)) +
         "--" + boundary + "--\r\n";
}

// The part headers give no charset, so the page's encoding is stated only in its meta tag, which a
// soft line break cuts in two. Soft breaks also split the style sheet, picture and frame
// references, so they are whole only once decoded. The frame can be reached only by its
// Content-ID, as its location is about:blank, while the style sheet has its cid: name as its
// location.
std::string ModernBrowserPage(const std::vector<std::string>& images) {
  // This boundary ends in dashes itself, so an ordinary delimiter line ends in four and the
  // closing one in six. A reader has to compare against the whole boundary and cannot tell the end
  // by trailing dashes alone.
  const std::string boundary = "----MultipartBoundary--Qz8x2kYc----";
  return "From: <Saved by Blink>\r\n"
         "Snapshot-Content-Location: https://example.org/article\r\n"
         "Subject: Article\r\n"
         "Date: Tue, 5 Mar 2024 09:00:00 -0000\r\n"
         "MIME-Version: 1.0\r\n"
         "Content-Type: multipart/related;\r\n"
         "\ttype=\"text/html\";\r\n"
         "\tboundary=\"" + boundary + "\"\r\n"
         "\r\n"
         "\r\n"
         "--" + boundary + "\r\n"
         "Content-Type: text/html\r\n"
         "Content-ID: <frame-4A1B@mhtml.blink>\r\n"
         "Content-Transfer-Encoding: quoted-printable\r\n"
         "Content-Location: https://example.org/article\r\n"
         "\r\n"
         "<!DOCTYPE html><html><head><meta http-equiv=3D\"Content-Type\" content=3D\"tex=\r\n"
         "t/html; charset=3DUTF-8\"><link rel=3D\"stylesheet\" type=3D\"text/css\" href=3D=\r\n"
         "\"cid:css-7C2D@mhtml.blink\" /></head><body><img id=3D\"picture\" src=3D\"https:=\r\n"
         "//example.org/media/pic.png\"><iframe id=3D\"frame\" src=3D\"cid:frame-9E3F@mhtm=\r\n"
         "l.blink\"></iframe></body></html>\r\n"
         "--" + boundary + "\r\n"
         "Content-Type: text/css\r\n"
         "Content-Transfer-Encoding: quoted-printable\r\n"
         "Content-Location: cid:css-7C2D@mhtml.blink\r\n"
         "\r\n"
         "@charset \"utf-8\";\r\n"
         "\r\n"
         "body { margin: 0px; }\r\n"
         "#picture { position: absolute; left: 0px; top: 0px; width: 40px; height: 40px; }\r\n"
         "#frame { position: absolute; left: 50px; top: 0px; width: 40px; height: 40px; bo=\r\n"
         "rder: 0px; }\r\n"
         "--" + boundary + "\r\n"
         "Content-Type: text/html\r\n"
         "Content-ID: <frame-9E3F@mhtml.blink>\r\n"
         "Content-Transfer-Encoding: quoted-printable\r\n"
         "Content-Location: about:blank\r\n"
         "\r\n"
         "<html><head></head><body style=3D\"margin: 0px; background-color: rgb(0, 128, =\r\n"
         "0);\"></body></html>\r\n"
         "--" + boundary + "\r\n" +
         ImagePart("Content-Type: image/png\r\nContent-Location: https://example.org/media/pic.png\r\n", images.at(0)) +
         "--" + boundary + "--\r\n";
}

// The page lies two levels down, in a multipart/related that is the second choice of the
// multipart/alternative, so the inner boundary must be closed before the outer one. No part has a
// location: the picture is matched by its id without the angle brackets, under a header spelled
// Content-Id. In the text, a hex escape runs on through any following hex digits, so the letter
// after \x98 must not be one of a to f.
std::string MailWithPicture(const std::vector<std::string>& images) {
  return "Message-ID: <5e1f0a@example.com>\r\n"
         "Date: Wed, 6 Mar 2024 12:00:00 +0500\r\n"
         "From: Aziz <aziz@example.com>\r\n"
         "To: Malika <malika@example.com>\r\n"
         "Subject: Rasm\r\n"
         "MIME-Version: 1.0\r\n"
         "Content-Type: multipart/alternative;\r\n"
         " boundary=\"------------alt0A1B2C\"\r\n"
         "\r\n"
         "This is a multi-part message in MIME format.\r\n"
         "--------------alt0A1B2C\r\n"
         "Content-Type: text/plain; charset=UTF-8; format=flowed\r\n"
         "Content-Transfer-Encoding: 7bit\r\n"
         "\r\n"
         "Mana rasm.\r\n"
         "\r\n"
         "--------------alt0A1B2C\r\n"
         "Content-Type: multipart/related;\r\n"
         " boundary=\"------------rel3D4E5F\"\r\n"
         "\r\n"
         "--------------rel3D4E5F\r\n"
         "Content-Type: text/html; charset=UTF-8\r\n"
         "Content-Transfer-Encoding: 8bit\r\n"
         "\r\n"
         "<html><head><style>body{margin:0} img{position:absolute;left:0;top:0;width:40px;height:40px}</style></head>\r\n"
         "<body><img src=\"cid:part1.Xy7@example.com\" alt=\"rasm\"><p style=\"margin-top:60px\">Mana rasm \xE2\x80\x94 ko\xE2\x80\x98rdingizmi?</p></body></html>\r\n"
         "\r\n"
         "--------------rel3D4E5F\r\n" +
         ImagePart("Content-Type: image/png; name=\"rasm.png\"\r\n"
                   "Content-Disposition: inline; filename=\"rasm.png\"\r\n"
                   "Content-Id: <part1.Xy7@example.com>\r\n",
                   images.at(0)) +
         "--------------rel3D4E5F--\r\n"
         "\r\n"
         "--------------alt0A1B2C--\r\n";
}

// Joining a folded line must also drop its leading blank. The page's location then reads
// .../alisher-navoiy/xamsa-haqida.html, and "pochta.exa" plus "mple.invalid" gives the id that the
// second picture's cid: reference names. With the space kept, neither name would be right.
std::string FoldedHeadersPage(const std::vector<std::string>& images) {
  const std::string boundary = "----=_Part_7_1184523091.1709712000000";
  return "Message-ID: <1184523091.7.1709712000000@pochta.example.invalid>\r\n"
         "Subject: Alisher Navoiy\r\n"
         "MIME-Version: 1.0\r\n"
         "Content-Type: multipart/related; type=\"text/html\";\r\n"
         " boundary=\"" + boundary + "\"\r\n"
         "\r\n"
         "--" + boundary + "\r\n"
         "Content-Type: text/html; charset=utf-8\r\n"
         "Content-Transfer-Encoding: 8bit\r\n"
         "Content-Location: http://kutubxona.example.invalid/adabiyot/mumtoz/alisher-navoiy/\r\n"
         " xamsa-haqida.html\r\n"
         "\r\n"
         "<html><head><style>body{margin:0} img{position:absolute;top:0;width:40px;height:40px}</style></head>\r\n"
         "<body><img id=\"relative\" style=\"left:0\" src=\"rasmlar/muqova-katta-nusxasi.png\">\r\n"
         "<img id=\"byId\" style=\"left:50px\" src=\"cid:rasm-2.1709712000000@pochta.example.invalid\"></body></html>\r\n"
         "--" + boundary + "\r\n" +
         ImagePart("Content-Type: image/png\r\n"
                   "Content-Location:\r\n"
                   "\thttp://kutubxona.example.invalid/adabiyot/mumtoz/alisher-navoiy/rasmlar/muqova-katta-nusxasi.png\r\n",
                   images.at(0)) +
         "--" + boundary + "\r\n" +
         ImagePart("Content-Type: image/png; name=\"rasm-2.png\"\r\n"
                   "Content-ID: <rasm-2.1709712000000@pochta.exa\r\n"
                   " mple.invalid>\r\n",
                   images.at(1)) +
         "--" + boundary + "--\r\n";
}

// The inner multipart/alternative holds two pages that are both needed, so taking just one of them
// would lose either the frameset or the menu. The menu frame's picture and the second frame lie in
// the outer multipart, so references have to be looked up across both levels.
std::string LegacyBrowserFramedPage(const std::vector<std::string>& images) {
  // The two boundaries part ways at 000 and 001, so neither is a prefix of the other and an inner
  // delimiter cannot pass for an outer one.
  const std::string outer = "----=_NextPart_000_0010_01D05500.1A2B3C40";
  const std::string inner = "----=_NextPart_001_0011_01D05500.1A2B3C40";
  return "From: <Saved by Windows Internet Explorer 8>\r\n"
         "Subject: Ramkali sahifa\r\n"
         "MIME-Version: 1.0\r\n"
         "Content-Type: multipart/related;\r\n"
         "\ttype=\"multipart/alternative\";\r\n"
         "\tboundary=\"" + outer + "\"\r\n"
         "\r\n"
         "This is a multi-part message in MIME format.\r\n"
         "\r\n"
         "--" + outer + "\r\n"
         "Content-Type: multipart/alternative;\r\n"
         "\tboundary=\"" + inner + "\"\r\n"
         "\r\n"
         "\r\n"
         "--" + inner + "\r\n"
         "Content-Type: text/html;\r\n"
         "\tcharset=\"utf-8\"\r\n"
         "Content-Transfer-Encoding: quoted-printable\r\n"
         "Content-Location: http://example.invalid/kitob/index.html\r\n"
         "\r\n"
         "<HTML><HEAD><TITLE>Ramkali sahifa</TITLE></HEAD>\r\n"
         "<FRAMESET cols=3D\"50,*\" frameBorder=3D0 border=3D0>\r\n"
         "<FRAME name=3Dmenu src=3D\"menu.html\" marginWidth=3D0 marginHeight=3D0>\r\n"
         "<FRAME name=3Dmain src=3D\"main.html\" marginWidth=3D0 marginHeight=3D0>\r\n"
         "</FRAMESET></HTML>\r\n"
         "\r\n"
         "--" + inner + "\r\n"
         "Content-Type: text/html;\r\n"
         "\tcharset=\"utf-8\"\r\n"
         "Content-Transfer-Encoding: 7bit\r\n"
         "Content-Location: http://example.invalid/kitob/menu.html\r\n"
         "\r\n"
         "<HTML><BODY style=\"margin:0\"><IMG src=\"rasm.png\" width=40 height=40></BODY></HTML>\r\n"
         "\r\n"
         "--" + inner + "--\r\n"
         "\r\n"
         "--" + outer + "\r\n"
         "Content-Type: text/html;\r\n"
         "\tcharset=\"utf-8\"\r\n"
         "Content-Transfer-Encoding: 7bit\r\n"
         "Content-Location: http://example.invalid/kitob/main.html\r\n"
         "\r\n"
         "<HTML><BODY style=\"margin:0;background-color:rgb(0, 128, 0)\">main</BODY></HTML>\r\n"
         "\r\n"
         "--" + outer + "\r\n" +
         ImagePart("Content-Type: image/png\r\nContent-Location: http://example.invalid/kitob/rasm.png\r\n", images.at(0)) +
         "--" + outer + "--\r\n";
}

// There is no HTML part at all: the type parameter says image/png, and the picture's location
// equals the snapshot location in the headers, so the picture itself is the root.
std::string PictureOnlyArchive(const std::vector<std::string>& images) {
  const std::string boundary = "----MultipartBoundary--Rm4aXo8pL2----";
  return "From: <Saved by Blink>\r\n"
         "Snapshot-Content-Location: http://example.invalid/rasmlar/xarita.png\r\n"
         "Subject: xarita.png\r\n"
         "MIME-Version: 1.0\r\n"
         "Content-Type: multipart/related;\r\n"
         "\ttype=\"image/png\";\r\n"
         "\tboundary=\"" + boundary + "\"\r\n"
         "\r\n"
         "\r\n"
         "--" + boundary + "\r\n" +
         ImagePart("Content-Type: image/png\r\nContent-Location: http://example.invalid/rasmlar/xarita.png\r\n",
                   images.at(0)) +
         "--" + boundary + "--\r\n";
}

// Returns an altered copy, or an unchanged one if no line after the headers starts with two
// dashes.
std::string WithFirstDelimiterOneDashShort(const std::string& archive) {
  size_t body = archive.find("\n\n");
  size_t crlfBody = archive.find("\r\n\r\n");
  // The blank line that comes first ends the headers, whichever line ending the archive uses. A
  // search that finds nothing yields npos, the largest size_t, so it loses this comparison to one
  // that succeeded.
  if (crlfBody < body) body = crlfBody;
  // Starting at the blank line itself lets its last line feed count as the one before the
  // delimiter, so "\n\n--b" is matched too. If no blank line was found, the search starts at npos
  // and finds nothing.
  size_t delimiter = archive.find("\n--", body);
  std::string damaged = archive;
  // Skips the line feed and removes the first dash, so "\n--b" becomes "\n-b".
  if (delimiter != std::string::npos) damaged.erase(delimiter + 1, 1);
  return damaged;
}
