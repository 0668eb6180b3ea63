// The update document: the input is the body the update server answers with.
// Only an announced newer version opens a page, and only a web address.

#include "fuzzing.h"

#include "shell/updatecheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using fuzzing::require;
    platform::testing::TestPlatform &platform = fuzzing::startInput();
    platform.https.response = {};
    platform.https.response.ok = true;
    platform.https.response.status = 200;
    platform.https.response.body = fuzzing::bytes(data, size);

    updatecheck::UpdateCheckSettings settings;
    settings.executableFileName = QStringLiteral("Purrow.exe");
    settings.runningVersion = QStringLiteral("1.1.1.6");
    const bool found = updatecheck::foundNewAppVersion(settings);

    require(platform.messages.texts.size() <= 1, "the check shows one message at most");
    if (found) {
        require(platform.urls.opened.size() == 1, "a newer version opens one page");
        require(updatecheck::isWebAddress(platform.urls.opened.first().toString()), "the page is a web address");
        require(platform.messages.texts.size() == 1, "a newer version is announced");
    } else {
        require(platform.urls.opened.isEmpty(), "no page opens without a newer version");
    }

    // The version order the check relies on: the same answer both ways round.
    const QByteArray input = fuzzing::bytes(data, size);
    const qsizetype cut = input.indexOf('\n');
    if (cut >= 0) {
        const QString a = QString::fromUtf8(input.left(cut));
        const QString b = QString::fromUtf8(input.mid(cut + 1));
        require(updatecheck::compareVersions(a, b) == -updatecheck::compareVersions(b, a),
                "versions order the same both ways round");
        require(updatecheck::compareVersions(a, a) == 0, "a version is as new as itself");
    }
    return 0;
}
