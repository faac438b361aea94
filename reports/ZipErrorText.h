#pragma once

#include <QString>

// The zip library's error codes told in Romanian: a clerk reads what is wrong with a template
// file, not the library's English.
namespace ZipErrorText {
QString text(int zipErrorCode);
}
