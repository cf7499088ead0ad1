// The print module: Qt's print platform (QtPrintPlatform over QPrinter and
// QPrintDialog) in a shared object of its own, so that the reader maps Qt's
// print support only when it first prints (print_loader.h loads it). Its one
// entry point (kPrintModuleEntry in print_loader.h) makes the platform for a
// window.
#include "platform/print/qt_printer.h"

extern "C" __attribute__((visibility("default"))) kelvo::PrintPlatform* kelvo_print_platform_new(
    QWidget* owner) {
    return new kelvo::QtPrintPlatform(owner);
}
