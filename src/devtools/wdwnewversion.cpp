#include "devtools/wdwnewversion.h"

#include "core/trevio.h"
#include "platform/guard.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "platform/version.h"
#include "play/wdwgame.h"
#include "shell/windowaccessor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

WindowAccessor<wdwNewVersion> g_builder;

// The store page of a product is this prefix with its id appended directly.
QString storePagePrefix()
{
    return QStringLiteral("https://") + QString::fromUtf8(settings::kStoreHost)
        + QString::fromUtf8(settings::kStorePathPrefix);
}

QString defaultStoreId(const QString &name)
{
    struct Product {
        const char *name;
        const char *id;
    };
    for (const Product &product : {Product{version::kInternalName, settings::kStoreId},
                                   Product{settings::kStoreOtherName, settings::kStoreOtherId}}) {
        if (name.compare(QString::fromUtf8(product.name), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(product.id);
    }
    return QString();
}

// The entry of the update document, compact. Features are the non-blank
// lines, trimmed; none at all gives an empty object, which the update check
// reads as an empty list.
QString composeEntry(const QString &name, const QString &newVersion, const QString &features,
                     const QString &storeId)
{
    QJsonObject entry;
    entry.insert(QStringLiteral("app_name"), name.trimmed());
    entry.insert(QStringLiteral("latest_version"), newVersion.trimmed());
    QJsonArray lines;
    // Text areas hand out "\n" line ends on every platform.
    for (const QString &line : features.split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
    }
    entry.insert(QStringLiteral("new_features"),
                 lines.isEmpty() ? QJsonValue(QJsonObject()) : QJsonValue(lines));
    entry.insert(QStringLiteral("update_url"), storePagePrefix() + storeId.trimmed());
    return QString::fromUtf8(QJsonDocument(entry).toJson(QJsonDocument::Compact));
}

void paintWhiteOnBlack(QWidget *field)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    field->setPalette(palette);
}

} // namespace

wdwNewVersion *wdwNewVersion::instance()
{
    return g_builder.instance([] { return new wdwNewVersion(); });
}

wdwNewVersion *wdwNewVersion::openWindow()
{
    return g_builder.openWindow();
}

wdwNewVersion::wdwNewVersion() : DesignedWindow(QStringLiteral("New Version"), QSize(640, 480), Frame::Document)
{
    CreateControls();
    // The name opens before the store id, whose default depends on it.
    platform::guarded([this] { txtAppName_Opening(m_txtAppName); });
    platform::guarded([this] { txtNewVersion_Opening(m_txtNewVersion); });
    platform::guarded([this] { txtAppleURL_Opening(m_txtAppleURL); });
    centreOnScreen();
}

wdwNewVersion::~wdwNewVersion()
{
    forgetInstance();
}

void wdwNewVersion::forgetInstance()
{
    g_builder.forget(this);
}

void wdwNewVersion::CreateControls()
{
    const auto field = [this](const char *name, const QRect &designed) {
        auto *control = place(new QLineEdit(content()), designed, LockLeft | LockTop);
        control->setObjectName(QString::fromLatin1(name));
        paintWhiteOnBlack(control);
        return control;
    };
    const auto area = [this](const char *name, const QRect &designed) {
        auto *control = place(new QTextEdit(content()), designed, LockLeft | LockTop);
        control->setObjectName(QString::fromLatin1(name));
        control->setAcceptRichText(true);
        control->setTabChangesFocus(true);
        control->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        control->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        paintWhiteOnBlack(control);
        return control;
    };
    const auto button = [this](const char *name, const QString &caption, const QRect &designed) {
        auto *control = place(new QPushButton(caption, content()), designed, LockLeft | LockTop);
        control->setObjectName(QString::fromLatin1(name));
        control->setAutoDefault(false);
        return control;
    };

    m_txtAppName = field("txtAppName", QRect(20, 20, 135, 22));
    m_txtNewVersion = field("txtNewVersion", QRect(175, 20, 135, 22));
    m_txtAppleURL = field("txtAppleURL", QRect(20, 438, 290, 22));
    m_txtNewFeatures = area("txtNewFeatures", QRect(20, 54, 290, 372));
    m_txtResult = area("txtResult", QRect(330, 20, 290, 406));
    m_Button1 = button("Button1", QStringLiteral("OK"), QRect(540, 438, 80, 20));
    // Two pixels lower than OK.
    m_Button2 = button("Button2", QStringLiteral("Cancel"), QRect(448, 440, 80, 20));
    setDefaultButton(m_Button1);
    setCancelButton(m_Button2);

    QWidget *previous = m_txtAppName;
    for (QWidget *next : std::initializer_list<QWidget *>{m_txtNewVersion, m_txtAppleURL, m_txtNewFeatures,
                                                           m_txtResult, m_Button1, m_Button2}) {
        setTabOrder(previous, next);
        previous = next;
    }

    // Every edit of an input field rebuilds the result, the openings'
    // included; hand edits of the result rebuild nothing.
    const auto rebuild = [this] { platform::guarded([this] { updateJson(); }); };
    for (QLineEdit *input : {m_txtAppName, m_txtNewVersion, m_txtAppleURL})
        connect(input, &QLineEdit::textChanged, this, rebuild);
    connect(m_txtNewFeatures, &QTextEdit::textChanged, this, rebuild);
    connect(m_Button1, &QPushButton::clicked, this, [this] { platform::guarded([this] { Button1_Pressed(); }); });
    connect(m_Button2, &QPushButton::clicked, this, [this] { platform::guarded([this] { Button2_Pressed(); }); });
}

void wdwNewVersion::txtAppName_Opening(QLineEdit *field)
{
    // Developer builds, the only ones that reach this window, show the name
    // without its extension: Purrow.exe gives Purrow.
    const QString file = platform::executableFileName();
    field->setText(developerTools() ? TrevioModules::ext_nameOnly(file) : file);
}

void wdwNewVersion::txtNewVersion_Opening(QLineEdit *field)
{
    field->setText(QString::fromUtf8(version::kShortVersion));
}

void wdwNewVersion::txtAppleURL_Opening(QLineEdit *field)
{
    // Chosen once, at opening: renaming later leaves the id as it is.
    field->setText(defaultStoreId(m_txtAppName->text()));
}

void wdwNewVersion::updateJson()
{
    m_txtResult->setPlainText(composeEntry(m_txtAppName->text(), m_txtNewVersion->text(),
                                           m_txtNewFeatures->toPlainText(), m_txtAppleURL->text()));
}

void wdwNewVersion::Button1_Pressed()
{
    // The result as it stands, hand edits included.
    QGuiApplication::clipboard()->setText(m_txtResult->toPlainText());
    Button2_Pressed();
}

void wdwNewVersion::Button2_Pressed()
{
    // The play window was closed when the builder opened: a new one is built
    // for the current level.
    close();
    wdwGame::instance()->showGameWindow();
}
