#include "platform/modules/module_loader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QString>

namespace kelvo {

namespace {

QString ModulePath(const char* fileName) {
    const QString name = QString::fromUtf8(fileName);
    const QString folder = QCoreApplication::applicationDirPath();
    const QString beside = folder + QLatin1Char('/') + name;
    if (QFileInfo::exists(beside)) return beside;
    return folder + QStringLiteral("/" KELVO_MODULE_DIR_FROM_BIN "/") + name;
}

}  // namespace

void* LoadModuleEntry(const char* fileName, const char* entry, std::string& problem) {
    // Loading again only counts another use of the module already mapped; a
    // module is never unloaded (Qt's print support keeps state of its own).
    QLibrary module(ModulePath(fileName));
    module.setLoadHints(QLibrary::PreventUnloadHint);
    if (!module.load()) {
        problem = module.errorString().toStdString();
        return nullptr;
    }
    const auto address = reinterpret_cast<void*>(module.resolve(entry));
    if (!address) problem = module.errorString().toStdString();
    return address;
}

}  // namespace kelvo
