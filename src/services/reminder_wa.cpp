/*
 * Fills a message template with greeting, project and date, and wraps the finished text in a share
 * link. bacaTemplat picks the company's template, isiReminder fills it, and tautanBagikan encodes
 * the text through kodeKomponen. The settings store behind preferensi is the shared state:
 * reading, storing and removing go through the same key from kunci, so they agree on where a
 * company's text lives.
 */
#include "services/reminder_wa.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

#include "build_config.h"
#include "services/preferensi.h"
#include "utils/format.h"

namespace lotwise {

QString salamWaktu(const QDateTime &waktu)
{
    const int jam = waktu.time().hour();
    if (jam >= 4 && jam <= 10)
        return QStringLiteral("Selamat Pagi");
    if (jam >= 11 && jam <= 14)
        return QStringLiteral("Selamat Siang");
    if (jam >= 15 && jam <= 17)
        return QStringLiteral("Selamat Sore");
    // Hours 18 to 23 and 0 to 3 end here, and so does an invalid time, whose hour is -1.
    return QStringLiteral("Selamat Malam");
}

QString isiReminder(const QString &templat, const QString &namaProyek, const QDateTime &waktu)
{
    const QString panjang = tanggalPanjang(waktu.date());
    // "Senin, 10 Maret 2026" has its comma at 5, so the weekday is the first 5 characters and the
    // date starts at 7. Without a comma the whole text becomes the date and the weekday is empty.
    const qsizetype koma = panjang.indexOf(QStringLiteral(", "));
    const QString hari = koma < 0 ? QString() : panjang.left(koma);
    const QString tanggal = koma < 0 ? panjang : panjang.mid(koma + 2);
    QString hasil = templat;
    hasil.replace(QStringLiteral("{salam}"), salamWaktu(waktu));
    hasil.replace(QStringLiteral("{proyek}"), namaProyek);
    hasil.replace(QStringLiteral("{hari}"), hari);
    hasil.replace(QStringLiteral("{tanggal}"), tanggal);
    return hasil;
}

namespace reminder_wa {

const QString &templatBawaan()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The empty entries become blank lines in the join.
    static const QString t =
        QStringList{
            QStringLiteral("{salam} tim {proyek} \U0001F64F"),
            QString(),
            QStringLiteral("Reminder hari ini, {hari} {tanggal}:"),
            QStringLiteral("1. Input penjualan & booking fee hari ini di aplikasi Lotwise"),
            QStringLiteral("2. Update pembayaran uang muka / titipan konsumen"),
            QStringLiteral("3. Kirim rekap penjualan harian beserta bukti transfer"),
            QString(),
            QStringLiteral("Terima kasih \U0001F64F"),
        }
            .join(u'\n');
    return t;
}

QString kunci(const UserSession &session)
{
    return QStringLiteral("reminder_wa.template.") + session.company;
}

QString bacaTemplat(const UserSession &session)
{
    const QVariant v = preferensi().value(kunci(session));
    // An ini file gives a text with a comma back as a list of texts.
    QString teks;
    if (v.typeId() == QMetaType::QString)
        teks = v.toString();
    else if (v.typeId() == QMetaType::QStringList)
        teks = v.toStringList().join(QStringLiteral(", "));
    // An absent value, or one of another type, has left teks empty and ends at the built-in
    // template. Trimming serves the test alone; a stored text is returned with its own spaces and
    // line feeds.
    return teks.trimmed().isEmpty() ? templatBawaan() : teks;
}

void simpanTemplat(const UserSession &session, const QString &teks)
{
    QSettings &pref = preferensi();
    // A text equal to the built-in one is not stored, so that company follows the built-in
    // template when it changes.
    if (teks.trimmed().isEmpty() || teks == templatBawaan())
        pref.remove(kunci(session));
    else
        pref.setValue(kunci(session), teks);
    pref.sync();
}

QByteArray kodeKomponen(const QString &teks)
{
    // QByteArray::toPercentEncoding keeps letters, digits and - . _ ~; the rest of a URI
    // component's unreserved marks are kept as well.
    return teks.toUtf8().toPercentEncoding(QByteArrayLiteral("!*'()"));
}

QUrl tautanBagikan(const QString &dasar, const QString &teks)
{
    // The text is already percent-encoded, so the link is parsed as encoded bytes. An "&" in the
    // message arrives as %26 and cannot start a second query key.
    return QUrl::fromEncoded(dasar.toUtf8() + QByteArrayLiteral("?text=") + kodeKomponen(teks), QUrl::StrictMode);
}

QUrl tautanBagikan(const QString &teks)
{
    return tautanBagikan(QString::fromUtf8(bangun::alamatBagikanWa), teks);
}

} // namespace reminder_wa

} // namespace lotwise
