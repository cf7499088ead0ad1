#include "platform/print/print_loader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QString>

namespace kelvo {

namespace {

using MakePlatform = PrintPlatform* (*)(QWidget*);

QString ModulePath() {
    const QString name = QStringLiteral("kelvo-print.so");
    const QString folder = QCoreApplication::applicationDirPath();
    const QString beside = folder + QLatin1Char('/') + name;
    if (QFileInfo::exists(beside)) return beside;
    return folder + QStringLiteral("/" KELVO_MODULE_DIR_FROM_BIN "/") + name;
}

}  // namespace

std::unique_ptr<PrintPlatform> LoadPrintPlatform(QWidget* owner, std::string& problem) {
    // Loading again only counts another use of the module already mapped; the
    // module is never unloaded (Qt's print support keeps state of its own).
    QLibrary module(ModulePath());
    module.setLoadHints(QLibrary::PreventUnloadHint);
    if (!module.load()) {
        problem = module.errorString().toStdString();
        return nullptr;
    }
    const auto make = reinterpret_cast<MakePlatform>(module.resolve(kPrintModuleEntry));
    if (!make) {
        problem = module.errorString().toStdString();
        return nullptr;
    }
    return std::unique_ptr<PrintPlatform>(make(owner));
}

}  // namespace kelvo
