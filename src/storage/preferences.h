#pragma once

// The preferences store: the player's choices in one JSON object, kept whole in
// memory and in the file "<executable name>.pref" of the per-user folder.
// Keys kept there: "version", "tileSize", "appearance", "difficulty",
// "moveKeys".

#include <QJsonObject>
#include <QString>
#include <QVariant>
#include <memory>

namespace PreferencesModule {

class Prefs {
public:
    // Member-style access to one key: reading gives Get, assigning calls Set.
    class Entry {
    public:
        Entry(Prefs &store, QString key) : m_store(store), m_key(std::move(key)) {}
        operator QVariant() const { return m_store.Get(m_key); }
        QVariant value() const { return m_store.Get(m_key); }
        bool isNil() const { return !value().isValid(); }
        QString toString() const { return value().toString(); }
        qint64 toLongLong() const { return value().toLongLong(); }
        Entry &operator=(const QVariant &value)
        {
            m_store.Set(m_key, value);
            return *this;
        }
        Entry &operator=(const Entry &other) { return *this = other.value(); }

    private:
        Prefs &m_store;
        QString m_key;
    };

    // An empty store whose file will be appName + ".pref". Touches no file.
    explicit Prefs(const QString &appName);
    virtual ~Prefs() = default;
    Prefs(const Prefs &) = delete;
    Prefs &operator=(const Prefs &) = delete;

    // The key's value (string, integer, Boolean or whatever JSON value was
    // read), or an invalid QVariant ("nil") when there is no such key.
    virtual QVariant Get(const QString &key) const;
    // Reads the file into the store. False, with the store as it was, when the
    // per-user folder cannot be made, the file does not exist or cannot be
    // read, or its text is not a JSON object. A blank file is an empty object.
    virtual bool Load();
    // Writes the whole store to the file, whole or not at all. False before
    // any Load and on any write error.
    virtual bool Save();
    // Stores the value under the key (memory only until the next Save).
    virtual void Set(const QString &key, const QVariant &value);

    Entry operator[](const QString &key) { return Entry(*this, key); }
    QVariant operator[](const QString &key) const { return Get(key); }

    // The whole content, the file (empty until Load has run) and its base name.
    const QJsonObject &preferences() const { return mPreferences; }
    QString preferencesFile() const { return mPreferencesFile; }
    QString appName() const { return mAppName; }

private:
    QJsonObject mPreferences;
    QString mPreferencesFile;
    QString mAppName;
};

// The one store of the program; empty until Initialize.
inline std::unique_ptr<Prefs> Preferences;

// Replaces the store with a new, empty one for appName (the executable's file
// name, extension included).
void Initialize(const QString &appName);

} // namespace PreferencesModule
