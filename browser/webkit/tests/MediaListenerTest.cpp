// The loopback listener the player reads the book's sounds and films from, asked as a player
// and as anyone else on the machine would ask it: no web view, no display.
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>

#include "BookServer.h"
#include "MediaListener.h"
#include "TempFolder.h"

namespace {

// A status of 0 means that no complete head or no readable status line came back, so a connection
// that failed shows up as a wrong status. Asking `headers` for a name that was not sent gives an
// empty string, which the tables below use for "no such header".
struct Answer {
  int status = 0;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

// Sends `request` as it stands and reads the whole answer, while the main loop, which the
// listener answers from, goes on.
Answer Ask(const std::string& origin, const std::string& request) {
  std::string raw;
  std::atomic<bool> done = false;
  // The socket calls block, so they run on a thread of their own: made on this one, they would
  // wait for an answer that only this thread's main loop can bring.
  std::thread asker([&] {
    g_autoptr(GSocketClient) client = g_socket_client_new();
    g_autoptr(GSocketConnection) connection =
        g_socket_client_connect_to_uri(client, origin.c_str(), 80, nullptr, nullptr);
    if (connection) {
      GOutputStream* out = g_io_stream_get_output_stream(G_IO_STREAM(connection));
      g_output_stream_write_all(out, request.data(), request.size(), nullptr, nullptr, nullptr);
      GInputStream* in = g_io_stream_get_input_stream(G_IO_STREAM(connection));
      char buffer[65536];
      // Reads until the other side closes, since nothing here looks at Content-Length. Requests
      // therefore ask for "Connection: close"; a connection kept open would hold the test here.
      for (gssize n; (n = g_input_stream_read(in, buffer, sizeof buffer, nullptr, nullptr)) > 0;) raw.append(buffer, n);
    }
    done = true;
    // The loop below may be asleep in a blocking iteration. The flag is set first and the context
    // woken after, so that the loop wakes to find it set.
    g_main_context_wakeup(nullptr);
  });
  while (!done) g_main_context_iteration(nullptr, TRUE);
  asker.join();
  Answer answer;
  const size_t end = raw.find("\r\n\r\n");
  if (end == std::string::npos) return answer;
  answer.body = raw.substr(end + 4);
  g_auto(GStrv) lines = g_strsplit(raw.substr(0, end).c_str(), "\r\n", -1);
  // `%*d` reads the minor version without storing it, so 1 is the count for a status that was
  // read: "HTTP/1.1 206 Partial Content" gives 206. The body is already set by then, and stays set
  // when this line cannot be read.
  if (!lines[0] || sscanf(lines[0], "HTTP/1.%*d %d", &answer.status) != 1) return answer;
  for (int i = 1; lines[i]; ++i) {
    std::string line = lines[i];
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    g_autofree char* name = g_ascii_strdown(line.substr(0, colon).c_str(), -1);
    // Only the first colon divides the line, so a value may hold others. The strip works in place
    // within `line`: "Content-Length: 42" is kept as "content-length" with "42". Of a header sent
    // twice the last stays.
    answer.headers[name] = g_strstrip(line.data() + colon + 1);
  }
  return answer;
}

// A book with a film, a page, a pipe named as a sound, and a sound beside the book's folder.
class MediaListenerTest : public ::testing::Test {
 protected:
  MediaListenerTest() {
    // The zero bytes are added by count, since a literal holding them would be cut at the first.
    // The head is 16 bytes, and the letters fill the film up to exactly 300000, changing from byte
    // to byte so that a range read slightly off does not compare equal.
    film_ = "RIFF" + std::string(4, '\0') + "AVI LIST";
    for (int i = 0; film_.size() < 300000; ++i) film_ += char('a' + i % 26);
    folder_.Write("File/kino.avi", film_);
    folder_.Write("File/bob.html", "<p>bob</p>");
    folder_.Write("Boshqa/sir.mp3", std::string(1000, 'x'));
    // Opening a pipe to read normally waits for a writer, and none comes here, so a listener that
    // opened it like a plain file could hang. The files written above come first because the pipe
    // needs their folder to exist.
    mkfifo((folder_.Path() + "/File/quvur.mp3").c_str(), 0600);
    // Only "File" is granted. "Boshqa" stays outside, which is what the refusals of its sound rest
    // on. The listener already exists at this point, so it has to honour a grant made after it was
    // built.
    server_.GrantFolder(folder_.Path() + "/File");
  }

  // The path of the book's address for `file`, in the folder.
  std::string PathOf(const std::string& file) const {
    g_autofree char* uri = g_filename_to_uri((folder_.Path() + "/" + file).c_str(), nullptr, nullptr);
    return std::string(uri).substr(strlen("file://"));
  }
  std::string Secret() const { return listener_.Base().substr(listener_.Origin().size() + 1); }
  std::string Host() const { return listener_.Origin().substr(strlen("http://")); }

  // `more` holds whole header lines, each with its own line end, because the blank line that
  // closes the head is added straight after it.
  Answer Get(const std::string& path, const std::string& more = "", const std::string& method = "GET") {
    return Ask(listener_.Origin(),
               method + " " + path + " HTTP/1.1\r\nHost: " + Host() + "\r\nConnection: close\r\n" + more + "\r\n");
  }

  // The order of these members matters: the listener is built from the server, so the server must
  // come before it, and destruction in reverse order ends the listener first.
  TempFolder folder_{"media-listener"};
  BookServer server_;
  MediaListener listener_{server_};
  std::string film_;
};

TEST_F(MediaListenerTest, ServesTheFilmInTheRangesAsked) {
  // The addresses below are all cut from or joined to the origin, so without one the test stops
  // here.
  ASSERT_FALSE(listener_.Origin().empty());
  EXPECT_GE(Secret().size(), 32u) << "at least 128 bits of secret";
  const std::string film = "/" + Secret() + PathOf("File/kino.avi");
  const std::string size = std::to_string(film_.size());
  struct Case {
    const char* name;
    std::string range;  // the request's header, if any
    int status;
    std::string contentRange;
    std::string body;
  };
  // Both ends of a range are included, so 1000-1999 is 1000 bytes. With 300000 bytes the last is
  // 299999: "299990-" gives the final 10 and "-5" gives 299995-299999. A start past the end is
  // answered with the size alone, and a unit other than bytes is ignored, giving the whole film.
  const Case cases[] = {
      {"Whole", "", 200, "", film_},
      {"FromTo", "Range: bytes=1000-1999\r\n", 206, "bytes 1000-1999/" + size, film_.substr(1000, 1000)},
      {"FromToTheEnd", "Range: bytes=299990-\r\n", 206, "bytes 299990-" + std::to_string(film_.size() - 1) + "/" + size,
       film_.substr(299990)},
      {"LastBytes", "Range: bytes=-5\r\n", 206,
       "bytes " + std::to_string(film_.size() - 5) + "-" + std::to_string(film_.size() - 1) + "/" + size,
       film_.substr(film_.size() - 5)},
      // Across several of the listener's pieces.
      {"Large", "Range: bytes=1-299000\r\n", 206, "bytes 1-299000/" + size, film_.substr(1, 299000)},
      {"PastTheEnd", "Range: bytes=400000-\r\n", 416, "bytes */" + size, ""},
      {"NoValidRange", "Range: lines=1-2\r\n", 200, "", film_},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Answer answer = Get(film, c.range);
    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(answer.headers["content-range"], c.contentRange);
    // The sizes are compared on their own, which gives a readable failure; the contents go through
    // a plain true or false, so a mismatch does not print two whole films.
    EXPECT_EQ(answer.body.size(), c.body.size());
    EXPECT_TRUE(answer.body == c.body);
    if (c.status != 416) {
      // Compared as content types rather than as text, since one type can have several names on a
      // system.
      EXPECT_TRUE(g_content_type_equals(answer.headers["content-type"].c_str(), "video/x-msvideo"))
          << answer.headers["content-type"];
      EXPECT_EQ(answer.headers["accept-ranges"], "bytes");
    }
  }
  Answer head = Get(film, "", "HEAD");
  EXPECT_EQ(head.status, 200);
  EXPECT_EQ(head.headers["content-length"], size);
  EXPECT_EQ(head.body, "");
}

TEST_F(MediaListenerTest, RefusesAnythingElse) {
  std::string wrong = Secret();
  // The replacement always differs from what stood there, and the length stays the same, so only a
  // comparison of the characters themselves can tell this secret from the real one.
  wrong[5] = wrong[5] == 'a' ? 'b' : 'a';
  const std::string secret = "/" + Secret();
  struct Case {
    const char* name;
    std::string path;
    int status;
    std::string method = "GET";
    std::string host = "";  // the listener's own when empty
  };
  // Without the whole secret in its place the answer is 404, the same as for a missing file, so it
  // does not tell whether the film exists. With the secret, what may not be served gets 403. The
  // short secret keeps 19 characters, as the 20 include the slash.
  const Case cases[] = {
      {"NoSecret", PathOf("File/kino.avi"), 404},
      {"WrongSecret", "/" + wrong + PathOf("File/kino.avi"), 404},
      {"SecretCutShort", secret.substr(0, 20) + PathOf("File/kino.avi"), 404},
      {"SecretAlone", secret, 404},
      {"ClimbingOutOfTheBook", secret + PathOf("File") + "/%2e%2e/Boshqa/sir.mp3", 403},
      {"ClimbingOverTheSecret", secret + "/.." + PathOf("File/kino.avi"), 404},
      {"BesideTheBook", secret + PathOf("Boshqa/sir.mp3"), 403},
      {"NotASoundOrFilm", secret + PathOf("File/bob.html"), 403},
      {"SpecialFile", secret + PathOf("File/quvur.mp3"), 403},
      {"Missing", secret + PathOf("File/yoq.avi"), 404},
      {"OtherMethod", secret + PathOf("File/kino.avi"), 405, "POST"},
      {"AnotherHost", secret + PathOf("File/kino.avi"), 403, "GET", "example.org"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string host = c.host.empty() ? Host() : c.host;
    Answer answer = Ask(listener_.Origin(), c.method + " " + c.path + " HTTP/1.1\r\nHost: " + host +
                                                "\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
    EXPECT_EQ(answer.status, c.status);
    // The film's filler is in small letters, so "AVI" stands only in its head; finding none shows
    // that the film's beginning was not sent along with the refusal.
    EXPECT_EQ(answer.body.find("AVI"), std::string::npos);
  }
}

// A film that ends early on the medium, after the player had its length: the connection ends
// short of that length, which tells the player, and nothing waits on it.
TEST_F(MediaListenerTest, AFilmCutShortOnTheMediumEndsTheAnswerEarly) {
  // The test relies on the film being far larger than what can be under way in the connection, so
  // that most of it is still unread from the disk when the file is cut.
  const std::string path = folder_.Write("File/uzun.avi", "RIFF" + std::string(64 << 20, 'x'));
  g_autoptr(GSocketClient) client = g_socket_client_new();
  std::string got;
  int cut = -1;
  std::atomic<bool> done = false;
  std::thread asker([&] {
    g_autoptr(GSocketConnection) connection =
        g_socket_client_connect_to_uri(client, listener_.Origin().c_str(), 80, nullptr, nullptr);
    const std::string request =
        "GET /" + Secret() + PathOf("File/uzun.avi") + " HTTP/1.1\r\nHost: " + Host() + "\r\nConnection: close\r\n\r\n";
    g_output_stream_write_all(g_io_stream_get_output_stream(G_IO_STREAM(connection)), request.data(), request.size(),
                              nullptr, nullptr, nullptr);
    GInputStream* in = g_io_stream_get_input_stream(G_IO_STREAM(connection));
    char buffer[65536];
    // Waits for the first bytes of the answer before the cut, so that the listener has already
    // measured the file and promised its full length.
    gssize n = g_input_stream_read(in, buffer, sizeof buffer, nullptr, nullptr);
    if (n > 0) got.append(buffer, n);
    // The medium loses the file's end while the player reads its beginning.
    cut = truncate(path.c_str(), 1 << 20);
    while ((n = g_input_stream_read(in, buffer, sizeof buffer, nullptr, nullptr)) > 0) got.append(buffer, n);
    done = true;
    g_main_context_wakeup(nullptr);
  });
  while (!done) g_main_context_iteration(nullptr, TRUE);
  // `got` and `cut` are plain variables written by the thread, so they are read only after the
  // join. The assertions wait for it too, since returning early past a thread not yet joined would
  // end the whole program.
  asker.join();
  ASSERT_EQ(cut, 0);
  ASSERT_NE(got.find("Content-Length: " + std::to_string((64 << 20) + 4)), std::string::npos) << got.substr(0, 300);
  // `got` counts the head as well as the film, and is still below 67108864 bytes, while the
  // promised length was 67108868.
  EXPECT_LT(got.size(), size_t(64 << 20));
}

}  // namespace
