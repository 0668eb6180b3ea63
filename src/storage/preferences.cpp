/*
 * Keeps the player's preferences as one QJsonObject in memory: Get and Set convert between
 * QVariant and JSON values without touching the disk, Load fills the object from the per-user file
 * and Save writes it back. Load is also what fixes the file path, so Save only works after some
 * Load has run. Initialize replaces the global store with a fresh, empty one.
 */
#include "storage/preferences.h"

#include "platform/services.h"
#include "platform/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

namespace PreferencesModule {

Prefs::Prefs(const QString &appName) : mAppName(appName) {}

QVariant Prefs::Get(const QString &key) const
{
    const auto it = mPreferences.constFind(key);
    // A missing key gives an invalid QVariant, which Entry::isNil reports as nil.
    if (it == mPreferences.constEnd())
        return QVariant();
    return it.value().toVariant();
}

void Prefs::Set(const QString &key, const QVariant &value)
{
    mPreferences.insert(key, QJsonValue::fromVariant(value));
}

bool Prefs::Load()
{
    const QString folder = platform::userFolder();
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        return false;
    // The path is set before the file is checked, so a Save after a Load that found no file still
    // creates it.
    mPreferencesFile = QDir(folder).filePath(mAppName + QStringLiteral(".pref"));

    QFile file(mPreferencesFile);
    if (!QFileInfo(file).isFile())
        return false;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    file.close();

    // A blank or whitespace-only file empties the store and counts as loaded.
    if (content.trimmed().isEmpty()) {
        mPreferences = QJsonObject();
        return true;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(content, &error);
    // Only an object is a preferences file; anything else is refused whole.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    // This replaces the whole store, so keys Set before Load are dropped.
    mPreferences = document.object();
    return true;
}

bool Prefs::Save()
{
    if (mPreferencesFile.isEmpty())
        return false;
    try {
        platform::writeWholeFile(mPreferencesFile, QJsonDocument(mPreferences).toJson(QJsonDocument::Indented));
    } catch (const platform::FileWriteError &) {
        return false;
    }
    return true;
}

void Initialize(const QString &appName)
{
    Preferences = std::make_unique<Prefs>(appName);
}

} // namespace PreferencesModule
