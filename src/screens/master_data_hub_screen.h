#pragma once

// The page "Master Data" (Hal::masterData): the entry to the master tables. One card per master
// page the user's roles allow (and this build can open), in five fixed groups; a tap on a card
// opens that page in the shell like a menu entry.

#include <QList>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>

#include "services/auth_service.h"
#include "services/peran.h"

class QScrollArea;
class QVBoxLayout;

namespace lotwise {

class MasterDataHubScreen : public QWidget {
    Q_OBJECT

public:
    struct Grup {
        QString judul;
        QString keterangan;
        QList<Hal> halaman;
    };

    // The five groups with all their pages, in order.
    static const QList<Grup> &tabelGrup();
    // The groups to show for the allowed pages: each group keeps its allowed pages that are
    // registered in RegistriHal, in the group's order; a group left without pages is dropped.
    static QList<Grup> grupTerlihat(const QList<Hal> &diizinkan);
    // The number of card columns for the page width: 1, 2 from 560, 3 from 900, 4 from 1240.
    static int jumlahKolom(qreal lebar);

    explicit MasterDataHubScreen(UserSession session, QWidget *parent = nullptr);
    ~MasterDataHubScreen() override;

    // What a tap on a card does; by default shell::bukaHal from this page.
    void setBuka(std::function<void(Hal)> buka);
    // The number of columns now laid out.
    int kolom() const { return _kolom; }
    // The groups now shown.
    const QList<Grup> &grup() const { return _grup; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QCoro::Task<void> _mintaJabatan();
    void _bangun();
    void _bukaHal(Hal h);

    UserSession _session;
    QString _jabatan;
    std::function<void(Hal)> _buka;
    QList<Grup> _grup;
    int _kolom = 0;
    QScrollArea *_gulir = nullptr;
    QWidget *_isi = nullptr;
};

} // namespace lotwise
