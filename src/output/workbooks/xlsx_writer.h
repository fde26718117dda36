#pragma once
#include <QString>
#include <optional>

class Workbook;

// Writing workbooks as .xlsx files (libxlsxwriter), in the module "workbook"
// loaded on first use.
class XlsxWriter
{
public:
    virtual ~XlsxWriter() = default;
    // Writes `book` to `path`; the failure, if any.
    virtual std::optional<QString> write(const Workbook &book, const QString &path) const = 0;
};
