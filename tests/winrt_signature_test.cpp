// The identifiers of parameterized WinRT interfaces, derived from their
// signatures as the media session on Windows derives its own: checked
// against identifiers the Windows SDK's headers publish, the two the media
// session uses among them.
#include "platform/win/winrt_signature.h"

#include <QTest>

namespace winrt = reminder::platform::detail;
using winrt::parameterizedInterfaceId;
using winrt::signatureText;

class WinrtSignatureTest : public QObject {
    Q_OBJECT

private slots:
    void published_data() {
        QTest::addColumn<QString>("signature");
        QTest::addColumn<QString>("id");
        QTest::addRow("IAsyncOperation<Boolean>") << "pinterface({9fc2b0bb-e446-44e2-aa61-9cab8f636af2};b1)"
                                                  << "{cdb5efb3-5788-509d-9be1-71ccb8a3362a}";
        QTest::addRow("IVectorView<String>") << "pinterface({bbe1fa4c-b0e3-4583-baef-1f1b2e483e56};string)"
                                             << "{2f13c006-a03a-5f69-b090-75a43e33423e}";
        QTest::addRow("IIterable<String>") << "pinterface({faa585ea-6214-4217-afda-7f46de5869b3};string)"
                                           << "{e2fcc7c1-3bfc-5a0b-b2b0-72e769d1cb7e}";
    }
    void published() {
        QFETCH(QString, signature);
        QFETCH(QString, id);
        QCOMPARE(QString::fromStdString(signatureText(parameterizedInterfaceId(signature.toStdString()))), id);
    }

    void theMediaSessions() {
        QCOMPARE(signatureText(winrt::sessionManagerOperationId()), "{3eec115e-7346-5c27-8c5f-da78514a277b}");
        QCOMPARE(signatureText(winrt::sessionsViewId()), "{9b2672da-5088-5a1d-acd9-a3fc5ef1cfa4}");
    }
};

QTEST_GUILESS_MAIN(WinrtSignatureTest)
#include "winrt_signature_test.moc"
