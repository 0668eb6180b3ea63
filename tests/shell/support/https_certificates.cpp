/*
 * Builds two certificate chains with the openssl command line inside the object's temporary
 * folder, then reads them back into Qt objects. generate fixes the order: an authority must exist
 * as name.crt and name.key before makeServer can sign a server certificate with it. Every step
 * runs openssl with the folder as its working directory, so bare file names resolve there, and
 * certificate and identity read the results back from the same folder. TrustedAuthority replaces
 * the process-wide default SSL configuration with one that also trusts an authority, and restores
 * the saved one in its destructor.
 */
#include "shell/support/https_certificates.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace httpstest {

bool TestCertificates::generate(QString *error)
{
    // QTemporaryDir could not create its folder, and every later step writes there, so stop with
    // its reason.
    if (!m_folder.isValid()) {
        *error = QStringLiteral("no temporary folder: ") + m_folder.errorString();
        return false;
    }
    // Each authority is made before the server it signs, because makeServer hands authority.crt
    // and authority.key to openssl. The || chain stops at the first failure and leaves *error as
    // that step set it.
    if (!makeAuthority(QStringLiteral("authority"), error)
        || !makeServer(QStringLiteral("authority"), QStringLiteral("server"), error)
        || !makeAuthority(QStringLiteral("stranger"), error)
        || !makeServer(QStringLiteral("stranger"), QStringLiteral("stranger-server"), error)) {
        return false;
    }
    // The certificates are read back only after all four openssl runs have succeeded.
    authority = certificate(QStringLiteral("authority"));
    stranger = certificate(QStringLiteral("stranger"));
    server = identity(QStringLiteral("server"));
    strangerServer = identity(QStringLiteral("stranger-server"));
    // A null here means a file could not be opened, did not hold exactly one PEM certificate, or
    // held a key that could not be parsed as an EC private key.
    if (authority.isNull() || stranger.isNull() || server.isNull() || strangerServer.isNull()) {
        *error = QStringLiteral("the generated certificates or keys could not be read back");
        return false;
    }
    return true;
}

bool TestCertificates::makeAuthority(const QString &name, QString *error)
{
    // Makes a self-signed authority: -x509 on req writes a certificate directly instead of a
    // signing request. -nodes leaves the key unencrypted, so QSslKey can read it without a
    // passphrase. The critical extensions mark it as a CA that may sign certificates and
    // revocation lists.
    return openssl({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                    QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                    QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                    QStringLiteral("-keyout"), name + QStringLiteral(".key"), QStringLiteral("-out"),
                    name + QStringLiteral(".crt"), QStringLiteral("-days"), QStringLiteral("2"),
                    QStringLiteral("-subj"), QStringLiteral("/CN=Purrow test ") + name,
                    QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                    QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")},
                   error);
}

bool TestCertificates::makeServer(const QString &authorityName, const QString &name, QString *error)
{
    // The extensions file is later passed to -extfile by its bare name, which works because
    // openssl runs in m_folder.
    const QString extensions = name + QStringLiteral(".ext");
    QFile file(QDir(m_folder.path()).filePath(extensions));
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    file.write("subjectAltName=IP:127.0.0.1\n"
               "basicConstraints=CA:FALSE\n"
               "keyUsage=critical,digitalSignature,keyEncipherment\n"
               "extendedKeyUsage=serverAuth\n");
    file.close();
    // Runs openssl twice. The first run makes a new key and a signing request (name.key,
    // name.csr). The second has the authority sign that request into name.crt with the extensions
    // above, and && skips it if the first run failed. -CAcreateserial creates the authority's
    // serial file when none exists.
    return openssl({QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                    QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                    QStringLiteral("-nodes"), QStringLiteral("-keyout"), name + QStringLiteral(".key"),
                    QStringLiteral("-out"), name + QStringLiteral(".csr"), QStringLiteral("-subj"),
                    QStringLiteral("/CN=127.0.0.1")},
                   error)
        && openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                    name + QStringLiteral(".csr"), QStringLiteral("-CA"), authorityName + QStringLiteral(".crt"),
                    QStringLiteral("-CAkey"), authorityName + QStringLiteral(".key"),
                    QStringLiteral("-CAcreateserial"), QStringLiteral("-days"), QStringLiteral("2"),
                    QStringLiteral("-extfile"), extensions, QStringLiteral("-out"),
                    name + QStringLiteral(".crt")},
                   error);
}

bool TestCertificates::openssl(const QStringList &arguments, QString *error)
{
    // stdout and stderr are merged, so a failure message carries whatever openssl printed on
    // either.
    QProcess process;
    process.setWorkingDirectory(m_folder.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    // Not finishing within 60 seconds (which also covers a failure to start), a crash, or a
    // nonzero exit code all count as failure. The message then joins the arguments, the QProcess
    // error text and the merged output.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        *error = QStringLiteral("openssl %1 failed: %2 %3")
                     .arg(arguments.join(QLatin1Char(' ')), process.errorString(),
                          QString::fromLocal8Bit(process.readAll()));
        return false;
    }
    return true;
}

QSslCertificate TestCertificates::certificate(const QString &name) const
{
    const QList<QSslCertificate> found = QSslCertificate::fromPath(
        QDir(m_folder.path()).filePath(name + QStringLiteral(".crt")), QSsl::Pem);
    // Exactly one certificate is expected; a file with none or several yields a null certificate,
    // which generate reports.
    return found.size() == 1 ? found.first() : QSslCertificate();
}

ServerIdentity TestCertificates::identity(const QString &name) const
{
    // The key stays null if the file cannot be opened or parsed, and ServerIdentity::isNull then
    // reports it.
    ServerIdentity result;
    result.certificate = certificate(name);
    QFile file(QDir(m_folder.path()).filePath(name + QStringLiteral(".key")));
    if (file.open(QIODevice::ReadOnly))
        result.key = QSslKey(file.readAll(), QSsl::Ec, QSsl::Pem, QSsl::PrivateKey);
    return result;
}

TrustedAuthority::TrustedAuthority(const QSslCertificate &authority)
    : m_previous(QSslConfiguration::defaultConfiguration())
{
    // Starts from a copy of the current default, so the CAs it already trusted stay trusted.
    QSslConfiguration configuration = m_previous;
    configuration.addCaCertificates({authority});
    // The default configuration is process-wide, so SSL sockets created afterwards in any thread
    // start from it.
    QSslConfiguration::setDefaultConfiguration(configuration);
}

TrustedAuthority::~TrustedAuthority()
{
    // Puts back the configuration saved at construction, which also drops any other default
    // changes made meanwhile. Nested instances must therefore end in reverse order.
    QSslConfiguration::setDefaultConfiguration(m_previous);
}

} // namespace httpstest
