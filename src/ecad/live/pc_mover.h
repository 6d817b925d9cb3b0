#pragma once
// The mover of the components highlighted in the running P-CAD PCB: the list of them, and steps
// of one press of an arrow, repeated while the button is held. The move window is a thin form
// over it.

#include <QString>
#include <QStringList>

class WorkWithPC;
struct PlatformServices;
struct SettingsMirror;

class PcadMover {
 public:
  // The link's conversation moves the components; the platform runs window events and waits
  // between passes; the settings say how designators are listed.
  PcadMover(WorkWithPC& link, PlatformServices& platform, const SettingsMirror& settings)
      : link_(link), platform_(platform), settings_(settings) {}

  // Whether a step (mm) is one the database holds; the step box shows red otherwise, and a
  // press refuses it as it refuses a step that is no number.
  static bool StepFits(double mm);
  // Directions of the arrow buttons: 0 up, then clockwise to 7 up-left.
  static void Direction(int index, qint32 step, qint32& dx, qint32& dy);

  // Reads the highlighted components again (" (Fixed)" after fixed ones); with none, asks for
  // highlighting. Returns the count; fixedListed tells whether a fixed component is listed.
  int Refresh(bool& fixedListed);
  // One press of arrow `direction`: refused with a message (before any call) when the step is
  // not valid or does not fit; else moves the listed components by the step while the button is
  // held. Returns the number of moves made.
  int MoveHighlighted(int direction, const QString& stepText, bool stepValid, bool moveFixed);
  // Moves every listed component (fixed ones only with moveFixed) by (dx, dy) DBX units, pass
  // after pass while the button is held, in one conversation. A component that cannot be
  // fetched or moved ends the press with its message and a count of 0.
  int MoveComponentsStep(const QStringList& list, qint32& dx, qint32& dy, bool moveFixed);

  QStringList MoveList{QString()};
  bool MoveButtonHeld = false;

 private:
  // Lets window events run (the held button's release among them) and waits the given time.
  void PumpAndWait(int ms);

  WorkWithPC& link_;
  PlatformServices& platform_;
  const SettingsMirror& settings_;
};
