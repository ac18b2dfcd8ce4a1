#pragma once
#include <string>

#include "Buttons.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TWebBrowser.h"

using namespace vcl;
using browser::TWebBrowser;

class TForm1 : public TForm {
 public:  // components declared in Unit1.form
  TGroupBox* GroupBox1;
  TSpeedButton* SpeedButton1;
  TSpeedButton* SpeedButton2;
  TSpeedButton* SpeedButton3;
  TSpeedButton* SpeedButton4;
  TWebBrowser* WebBrowser1;
  TSpeedButton* SpeedButton5;
  TEdit* Edit1;

  void FormCreate(TObject* Sender);
  void SpeedButton1Click(TObject* Sender);
  void SpeedButton2Click(TObject* Sender);
  void SpeedButton3Click(TObject* Sender);
  void SpeedButton4Click(TObject* Sender);
  void SpeedButton5Click(TObject* Sender);
  void SpeedButton1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void SpeedButton2MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void SpeedButton3MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void SpeedButton4MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void SpeedButton5MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void GroupBox1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void WebBrowser1CommandStateChange(TObject* Sender, int Command, bool Enable);

  explicit TForm1(TComponent* Owner);
};

extern TForm1* Form1;
// The executable's folder, with its final "/"; set when the window is created.
extern std::string ProgramDir;
