#pragma once
#include <string>

#include "Buttons.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TWebBrowser.h"

class TForm1 : public vcl::TForm {
 public:  // components declared in Unit1.form
  // None of these pointers has an initialiser, so nothing may use them before the constructor's
  // LoadDefinition call has run.
  vcl::TGroupBox* GroupBox1;
  vcl::TSpeedButton* SpeedButton1;
  vcl::TSpeedButton* SpeedButton2;
  vcl::TSpeedButton* SpeedButton3;
  vcl::TSpeedButton* SpeedButton4;
  browser::TWebBrowser* WebBrowser1;
  vcl::TSpeedButton* SpeedButton5;
  vcl::TEdit* Edit1;

  void FormCreate(vcl::TObject* Sender);
  void SpeedButton1Click(vcl::TObject* Sender);
  void SpeedButton2Click(vcl::TObject* Sender);
  void SpeedButton3Click(vcl::TObject* Sender);
  void SpeedButton4Click(vcl::TObject* Sender);
  void SpeedButton5Click(vcl::TObject* Sender);
  void SpeedButton1MouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
  void SpeedButton2MouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
  void SpeedButton3MouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
  void SpeedButton4MouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
  void SpeedButton5MouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
  void GroupBox1MouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
  void WebBrowser1CommandStateChange(vcl::TObject* Sender, int Command, bool Enable);

  explicit TForm1(vcl::TComponent* Owner);
};

extern TForm1* Form1;
// The book's folder, with its final "/": the executable's, or the one the program was started
// on (BookDir); set when the window is created.
extern std::string ProgramDir;
// The folder of the book the program was started on, with its final "/"; empty for the book
// beside the executable. The program entry sets it before the window is created.
extern std::string BookDir;
