/*
 * Runs the book's window: four buttons send the browser to fixed pages of the book, a fifth closes
 * the window, and the toolbar hides on three of the pages. The constructor ties the names in the
 * form definition to fields and handlers. FormCreate then settles ProgramDir, which every
 * navigation puts before its page, so BookDir has to be set before the form is created. From then
 * on the browser's state changes decide whether the toolbar shows.
 */
#include "Unit1.h"

#include "Strings.h"

using namespace vcl;

extern const char Unit1_form[];

TForm1* Form1;
std::string ProgramDir;
std::string BookDir;

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {
  // The quoted names are how the definition's components and events reach these members, so a
  // renamed field or handler must keep its string or change it in the definition as well.
  LoadDefinition(Unit1_form, {"TForm1",
                              {{"GroupBox1", Field(GroupBox1)},
                               {"SpeedButton1", Field(SpeedButton1)},
                               {"SpeedButton2", Field(SpeedButton2)},
                               {"SpeedButton3", Field(SpeedButton3)},
                               {"SpeedButton4", Field(SpeedButton4)},
                               {"WebBrowser1", Field(WebBrowser1)},
                               {"SpeedButton5", Field(SpeedButton5)},
                               {"Edit1", Field(Edit1)}},
                              {{"FormCreate", Method(this, &TForm1::FormCreate)},
                               {"SpeedButton1Click", Method(this, &TForm1::SpeedButton1Click)},
                               {"SpeedButton2Click", Method(this, &TForm1::SpeedButton2Click)},
                               {"SpeedButton3Click", Method(this, &TForm1::SpeedButton3Click)},
                               {"SpeedButton4Click", Method(this, &TForm1::SpeedButton4Click)},
                               {"SpeedButton5Click", Method(this, &TForm1::SpeedButton5Click)},
                               {"SpeedButton1MouseMove", Method(this, &TForm1::SpeedButton1MouseMove)},
                               {"SpeedButton2MouseMove", Method(this, &TForm1::SpeedButton2MouseMove)},
                               {"SpeedButton3MouseMove", Method(this, &TForm1::SpeedButton3MouseMove)},
                               {"SpeedButton4MouseMove", Method(this, &TForm1::SpeedButton4MouseMove)},
                               {"SpeedButton5MouseMove", Method(this, &TForm1::SpeedButton5MouseMove)},
                               {"GroupBox1MouseMove", Method(this, &TForm1::GroupBox1MouseMove)},
                               {"WebBrowser1CommandStateChange",
                                Method(this, &TForm1::WebBrowser1CommandStateChange)}}});
}

void TForm1::FormCreate(TObject* Sender) {
  // Either choice ends in a separator, so page names are appended as they are: a BookDir of
  // "/kitob/" gives "/kitob/File\Index.html".
  ProgramDir = BookDir.empty() ? ExtractFilePath(Application->ExeName()) : BookDir;
  WebBrowser1->Navigate(LocaleToUtf16(ProgramDir + "File\\Index.html"));
}

void TForm1::SpeedButton1Click(TObject* Sender) {
  WebBrowser1->Navigate(LocaleToUtf16(ProgramDir + "File\\Index.html"));
}

void TForm1::SpeedButton2Click(TObject* Sender) {
  WebBrowser1->Navigate(LocaleToUtf16(ProgramDir + "File\\Mundarija.mht"));
}

void TForm1::SpeedButton3Click(TObject* Sender) {
  WebBrowser1->Navigate(LocaleToUtf16(ProgramDir + "File\\Adabiyotlar.html"));
}

void TForm1::SpeedButton4Click(TObject* Sender) {
  WebBrowser1->Navigate(LocaleToUtf16(ProgramDir + "File\\MuALLIFLAR.html"));
}

void TForm1::SpeedButton5Click(TObject* Sender) { Close(); }

void TForm1::SpeedButton1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
  SpeedButton1->Font.SetColor(clAqua);
}

// Moves repeat while the pointer crosses the button, so OpenAhead is asked for the same path many
// times.
void TForm1::SpeedButton2MouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
  SpeedButton2->Font.SetColor(clAqua);
  // The contents archive is large: read while the pointer rests here, it is ready by the click.
  WebBrowser1->OpenAhead(LocaleToUtf16(ProgramDir + "File\\Mundarija.mht"));
}

void TForm1::SpeedButton3MouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
  SpeedButton3->Font.SetColor(clAqua);
}

void TForm1::SpeedButton4MouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
  SpeedButton4->Font.SetColor(clAqua);
}

void TForm1::SpeedButton5MouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
  SpeedButton5->Font.SetColor(clAqua);
}

// No handler here is tied to the pointer leaving a button, so a move over the group's own
// background puts all five colours back.
void TForm1::GroupBox1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
  SpeedButton1->Font.SetColor(clFuchsia);
  SpeedButton2->Font.SetColor(clFuchsia);
  SpeedButton3->Font.SetColor(clFuchsia);
  SpeedButton4->Font.SetColor(clFuchsia);
  SpeedButton5->Font.SetColor(clFuchsia);
}

// Command and Enable are ignored: any state change looks at the page's name again. Edit1 holds
// that name between the steps.
void TForm1::WebBrowser1CommandStateChange(TObject* Sender, int Command, bool Enable) {
  Edit1->SetText(Utf16ToLocale(WebBrowser1->LocationName()));
  // The match is exact, so it relies on LocationName() giving lower case: the buttons open
  // "Index.html" and "MuALLIFLAR.html".
  if (Edit1->Text() == "index.html") {
    GroupBox1->SetVisible(false);
    return;
  }
  if (Edit1->Text() == "adabiyotlar.html") {
    GroupBox1->SetVisible(false);
    return;
  }
  // Any name but the three shows the toolbar, the contents archive and ordinary chapters included.
  if (Edit1->Text() == "mualliflar.html")
    GroupBox1->SetVisible(false);
  else
    GroupBox1->SetVisible(true);
}
