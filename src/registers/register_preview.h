#pragma once
#include "output/report_rows.h"

#include <QString>
#include <functional>

class QWidget;
class ReportLayout;
struct Context;

// Shows a register on screen: a fresh layout of the registered name, bound
// to the rows and filled by `fill`, in a preview of `parent` from which the
// desktop's default printer prints.
void previewRegister(Context &context, QWidget *parent, const QString &layoutName, ReportRows rows,
                     const std::function<void(ReportLayout &)> &fill);
