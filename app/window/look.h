#pragma once
// The look of the window, the same on every machine: the staff's system font (宋体 9 pt where it
// exists, else an installed CJK family) and, off Windows, the classic Windows style in which
// frame captions sit on the frame's border.
namespace window {

void apply_window_look();  // after the QApplication exists, before any window

}  // namespace window
