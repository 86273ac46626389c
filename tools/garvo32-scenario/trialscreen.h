#pragma once
// The runner's own trial screen frmTRIAL, which no menu of the program reaches:
// a sortable grid whose rows carry hidden keys, a chart, a CSV export, a file
// to open and a printed report, so that scenarios and window tests can work
// the desktop's file, chart, report and sorting services before a screen of
// the program uses them.

#include <QStringList>

namespace ui { class Desktop; }

namespace trial {
void registerScreens(ui::Desktop& desktop);
QStringList screenIds();
}
