#pragma once

// Throwaway certificates for a local HTTPS server: a test certificate
// authority with a server certificate for 127.0.0.1, and a second, unknown
// authority with a server certificate of its own. Made with the openssl
// command line in a temporary folder that goes away with the object.

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QString>
#include <QTemporaryDir>

namespace httpstest {

struct ServerIdentity {
    QSslCertificate certificate;
    QSslKey key;
    bool isNull() const { return certificate.isNull() || key.isNull(); }
};

class TestCertificates {
public:
    // Makes both authorities and their server certificates; false with the
    // reason in *error when openssl failed.
    bool generate(QString *error);

    QSslCertificate authority;    // the test authority, to be trusted
    ServerIdentity server;        // 127.0.0.1, signed by authority
    QSslCertificate stranger;     // an authority nobody trusts
    ServerIdentity strangerServer;  // 127.0.0.1, signed by stranger

private:
    bool makeAuthority(const QString &name, QString *error);
    bool makeServer(const QString &authorityName, const QString &name, QString *error);
    bool openssl(const QStringList &arguments, QString *error);
    QSslCertificate certificate(const QString &name) const;
    ServerIdentity identity(const QString &name) const;

    QTemporaryDir m_folder;
};

// Trusts an authority in this process (Qt reads no certificate file from the
// environment) and puts the previous default configuration back when it goes.
class TrustedAuthority {
public:
    explicit TrustedAuthority(const QSslCertificate &authority);
    ~TrustedAuthority();
    TrustedAuthority(const TrustedAuthority &) = delete;
    TrustedAuthority &operator=(const TrustedAuthority &) = delete;

private:
    QSslConfiguration m_previous;
};

} // namespace httpstest
