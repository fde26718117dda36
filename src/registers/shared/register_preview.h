#pragma once
#include "output/layouts/report_rows.h"

#include <QString>
#include <functional>

class QWidget;
class ReportLayout;
struct Context;

// A register put out through a fresh layout of the registered name, bound
// to the rows and filled by `fill`.

// Shown on screen in a preview of `parent`, from which the desktop's default
// printer prints.
void previewRegister(Context &context, QWidget *parent, const QString &layoutName, ReportRows rows,
                     const std::function<void(ReportLayout &)> &fill);

// Printed at once, without a dialog, on the desktop's default printer; when
// there is none the person is told and offered a PDF.
void printRegister(Context &context, const QString &layoutName, ReportRows rows,
                   const std::function<void(ReportLayout &)> &fill);
