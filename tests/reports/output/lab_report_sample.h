#pragma once
#include "reports/output/lab_report_print.h"

struct Settings;

// A laboratory report as the tests and the benchmark print it.
namespace lab_report_sample {

// Letter-head CITY LABORATORY with four address lines (a fifth that never
// prints), centred; times, the pathologist's lines and the footer statements
// "Results checked twice", " " and "Not for medico-legal use" on; the four
// rule lines; 20 lines a page; margins that keep a standard layout on A4.
void applySettings(Settings &settings);

// Reference "12 " of bill 345, collected 05/03/2024 at 10:15:00, reported
// 06/03/2024 at 11:20:05, Dr. ROY, Mr. A. B., 45 Yrs./M, SERUM, card U-9,
// investigations CBC,LFT; pathologist DR. A. MEHTA, MD; in-charge LAB IN CHARGE.
lab_report_print::Inputs inputs(const QString &testName,
                                lab_report_layouts::MethodColumn method = lab_report_layouts::MethodColumn::Shown);
// The same on the layouts of `design`.
lab_report_print::Inputs inputs(const QString &testName, const lab_report_print::RunDesign &design);

} // namespace lab_report_sample
