// Writes a 20 MB web archive of one page and 200 pictures, and the same page
// as loose files, then a 200 MB one of 5,000 pictures, and for each reports:
//   - the time to open (index) the archive, the median of several openings;
//   - the memory the process holds after opening it and after decoding every
//     part one by one, against the file's size;
//   - with a display, the time until the page's first picture is painted,
//     from the archive and from the loose files.
// Nothing here passes or fails; it only measures.

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib/gstdio.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "MimeText.h"
#include "Png.h"
#include "TempFolder.h"
#include "WebArchive.h"
#include "WebKitEngine.h"

namespace {

struct Shape {
  int pictures;
  int side;  // a noise picture 160 pixels square is about 75 KB as PNG, 100 pixels about 30 KB
};
// 200 pictures of about 75 KB are some 15 MB, and Base64 adds a third: about 20 MB. 5,000 of about
// 30 KB come to about 200 MB in the same way.
constexpr Shape kShapes[] = {{200, 160}, {5000, 100}};

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The first picture is plain red, so its arrival on screen can be seen.
std::string Picture(int index, int side, GRand* noise) {
  g_autoptr(GdkPixbuf) pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, side, side);
  guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
  int stride = gdk_pixbuf_get_rowstride(pixbuf);
  // x counts bytes, three to a pixel, so x % 3 == 0 is the red one. Rows start stride bytes apart,
  // which can be more than side * 3. Noise hardly compresses, so the PNG stays near the raw size:
  // 160 * 160 * 3 = 76,800 bytes.
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side * 3; ++x)
      pixels[y * stride + x] = index == 0 ? (x % 3 == 0 ? 255 : 0) : guchar(g_rand_int(noise));
  return PngBytes(pixbuf);
}

// With no margin and 40-pixel tiles, the first picture covers (0, 0) to (40, 40) whatever its real
// size; FirstPictureShown looks at the middle of that square.
std::string PageHtml(int pictures) {
  std::string html =
      "<!DOCTYPE html><html><head><style>body{margin:0} img{width:40px;height:40px}</style></head><body>";
  for (int i = 0; i < pictures; ++i) html += "<img src=\"Kitob_files/image" + std::to_string(i) + ".png\">";
  return html + "</body></html>\r\n";
}

// The archive as a word processor would write it, and the same page and
// pictures as loose files beside it.
void WriteBook(const TempFolder& folder, const Shape& shape, std::string& archivePath, std::string& loosePage) {
  // The fixed seed gives the same pictures on every run, so figures from different runs are about
  // the same bytes.
  g_autoptr(GRand) noise = g_rand_new_with_seed(20);
  // A delimiter line is "--" followed by the boundary, hence two more dashes here than in the
  // header. Each part's location is the page's folder plus the relative name its img tag uses, so
  // the links resolve to the parts.
  std::string archive =
      "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"----=_NextPart_bench\"\r\n\r\n"
      "------=_NextPart_bench\r\nContent-Location: file:///C:/Bench/Kitob.htm\r\n"
      "Content-Type: text/html; charset=\"utf-8\"\r\n\r\n" +
      PageHtml(shape.pictures);
  for (int i = 0; i < shape.pictures; ++i) {
    std::string name = "Kitob_files/image" + std::to_string(i) + ".png";
    std::string png = Picture(i, shape.side, noise);
    folder.Write(name, png);
    archive += "------=_NextPart_bench\r\nContent-Location: file:///C:/Bench/" + name +
               "\r\nContent-Transfer-Encoding: base64\r\nContent-Type: image/png\r\n\r\n" + Base64Lines(png);
  }
  archive += "------=_NextPart_bench--\r\n";
  archivePath = folder.Write("Kitob.mht", archive);
  loosePage = folder.Write("Kitob.htm", PageHtml(shape.pictures));
}

// Expects the field with its colon: for "VmRSS:" a line "VmRSS:   5120 kB" gives 5120, as stol
// skips the padding and stops at the unit. Gives -1 when no line starts with the field.
long StatusKilobytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string_view(field).size()));
  return -1;
}

void MeasureOpening(const std::string& archivePath, int pictures) {
  GStatBuf info;
  g_stat(archivePath.c_str(), &info);
  double fileMb = double(info.st_size) / (1024 * 1024);
  std::printf("archive: %.1f MB, %d pictures\n", fileMb, pictures);

  std::vector<double> times;
  for (int run = 0; run < 7; ++run) {
    Clock::time_point start = Clock::now();
    WebArchive::Opened opened = WebArchive::Open(archivePath);
    // Taken before `opened` goes out of scope, so releasing the archive is not counted.
    times.push_back(MillisecondsSince(start));
    if (!opened.archive) {
      std::printf("the archive did not open\n");
      return;
    }
  }
  std::sort(times.begin(), times.end());
  // Seven sorted times put the median at index 7 / 2 = 3.
  std::printf("time to open and index: median %.1f ms (fastest %.1f, slowest %.1f)\n", times[times.size() / 2],
              times.front(), times.back());

  // Read after the seven timed openings, so memory the process still keeps from them is in the
  // baseline and only growth beyond it is reported.
  long before = StatusKilobytes("VmRSS:");
  WebArchive::Opened opened = WebArchive::Open(archivePath);
  long afterOpen = StatusKilobytes("VmRSS:");
  size_t decoded = 0;
  long peak = afterOpen;
  Clock::time_point decodingStart = Clock::now();
  for (const ArchivePart& part : opened.archive->Parts()) {
    g_autoptr(GBytes) content = opened.archive->Content(part);
    decoded += g_bytes_get_size(content);
    // Sampled while this part's bytes are still held; they are released at the end of each turn,
    // so the decoded parts do not pile up in the peak.
    peak = std::max(peak, StatusKilobytes("VmRSS:"));
  }
  double decoding = MillisecondsSince(decodingStart);
  std::printf("memory held: %.1f MB after opening, at most %.1f MB while decoding all %zu parts (%.1f MB decoded)\n",
              (afterOpen - before) / 1024.0, (peak - before) / 1024.0, opened.archive->Parts().size(),
              double(decoded) / (1024 * 1024));
  // Kilobytes become megabytes before the division: 10,240 KB of growth on a 20 MB file prints
  // 0.50.
  std::printf("  that is %.2f times the file's size at most\n", (peak - before) / 1024.0 / fileMb);
  std::printf("time to decode every part once: %.0f ms\n", decoding);
}

// Both are milliseconds since just before Navigate; loadStarted stays -1 if no start was seen.
struct Timing {
  double loadStarted = -1;   // when the web view began loading the page
  double firstPicture = -1;  // when the first picture's red was on screen
};

void NoteLoadStart(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  auto* clock = static_cast<std::pair<Clock::time_point, Timing*>*>(data);
  // Only the first start is kept, so a further load in the same view does not move the figure.
  if (event == WEBKIT_LOAD_STARTED && clock->second->loadStarted < 0)
    clock->second->loadStarted = MillisecondsSince(clock->first);
}

// Makes the asynchronous snapshot a plain call by running the main loop until the callback is
// done. The callback writes into `shot` on this stack frame, so the wait must not be cut short. A
// failed snapshot also sets done and counts as not red.
bool FirstPictureShown(WebKitWebView* view) {
  struct Shot {
    bool done = false;
    bool red = false;
  } shot;
  webkit_web_view_get_snapshot(
      view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
      +[](GObject* source, GAsyncResult* result, gpointer data) {
        auto* out = static_cast<Shot*>(data);
        g_autoptr(GdkTexture) texture = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
        if (texture) {
          int width = gdk_texture_get_width(texture);
          std::vector<guchar> pixels(size_t(width) * gdk_texture_get_height(texture) * 4);
          gdk_texture_download(texture, pixels.data(), size_t(width) * 4);
          // Row 20, column 20: in a view 800 pixels wide the offset is (20 * 800 + 20) * 4 =
          // 64,080. The limits accept a red that is slightly off.
          const guchar* pixel = &pixels[(size_t(20) * width + 20) * 4];  // B, G, R, A
          out->red = pixel[2] > 200 && pixel[1] < 50 && pixel[0] < 50;
        }
        out->done = true;
      },
      &shot);
  while (!shot.done) g_main_context_iteration(nullptr, TRUE);
  return shot.red;
}

Timing TimeToFirstPicture(browser::WebKitEngine& engine, const std::string& path) {
  WebKitWebView* view = engine.View();
  // Leaves the page shown before, whose first picture is just as red in the same place and would
  // end the next measurement at once.
  webkit_web_view_load_uri(view, "about:blank");
  while (webkit_web_view_is_loading(view)) g_main_context_iteration(nullptr, TRUE);
  Timing timing;
  std::pair<Clock::time_point, Timing*> clock{Clock::now(), &timing};
  // Connected after the blank page has loaded, so that its start is not noted as this page's.
  gulong handler = g_signal_connect(view, "load-changed", G_CALLBACK(NoteLoadStart), &clock);
  engine.Navigate(path);
  // The body is empty because each snapshot runs the main loop, which also moves the load forward.
  // A page that never turns red gives up after 30 seconds and reports about that time.
  while (!FirstPictureShown(view) && MillisecondsSince(clock.first) < 30000) {
  }
  timing.firstPicture = MillisecondsSince(clock.first);
  // The handler holds a pointer to `clock` in this frame; left connected, it would write through
  // it during the next load.
  g_signal_handler_disconnect(view, handler);
  return timing;
}

// Sorts its own copy, so the caller's order stays. Needs at least one value; an even count gives
// the upper of the two middle ones.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void MeasurePainting(const std::string& archivePath, const std::string& loosePage) {
  // Kept from the first call, so GTK is initialised once for both shapes.
  static const bool hasDisplay = gtk_init_check();
  if (!hasDisplay) {
    std::printf("time to first picture: not measured (no display; run under xvfb-run)\n");
    return;
  }
  browser::WebKitEngine engine({.commandStateChange = [] {}, .keyLetThrough = {}, .pageClosedWindow = {}});
  GtkWidget* window = gtk_window_new();
  gtk_window_set_default_size(GTK_WINDOW(window), 800, 600);
  gtk_window_set_child(GTK_WINDOW(window), GTK_WIDGET(engine.Widget()));
  gtk_window_present(GTK_WINDOW(window));
  TimeToFirstPicture(engine, loosePage);  // warms up the web process
  std::vector<double> archiveStart, archivePicture, filesStart, filesPicture;
  // The two forms take turns within a round, so a machine that slows down or speeds up affects
  // both medians alike.
  for (int run = 0; run < 5; ++run) {
    Timing archive = TimeToFirstPicture(engine, archivePath);
    Timing files = TimeToFirstPicture(engine, loosePage);
    archiveStart.push_back(archive.loadStarted);
    archivePicture.push_back(archive.firstPicture);
    filesStart.push_back(files.loadStarted);
    filesPicture.push_back(files.firstPicture);
  }
  std::printf("time to first picture on screen: median %.0f ms from the archive, %.0f ms from loose files\n",
              Median(archivePicture), Median(filesPicture));
  std::printf("  of which before the load started: %.0f ms for the archive, %.0f ms for loose files\n",
              Median(archiveStart), Median(filesStart));
  gtk_window_destroy(GTK_WINDOW(window));
}

}  // namespace

int main() {
  // Each shape has a folder of its own, as both use the names Kitob.mht and Kitob.htm.
  for (const Shape& shape : kShapes) {
    const TempFolder folder("bench");
    std::string archivePath, loosePage;
    WriteBook(folder, shape, archivePath, loosePage);
    MeasureOpening(archivePath, shape.pictures);
    MeasurePainting(archivePath, loosePage);
    std::printf("\n");
  }
  return 0;
}
