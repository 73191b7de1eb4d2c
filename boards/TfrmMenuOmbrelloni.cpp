#include "boards/TfrmMenuOmbrelloni.h"

#include "app/TfrmAvvio.h"
#include "app/TfrmGuida.h"
#include "boards/TfrmGruppo_A.h"
#include "boards/TfrmGruppo_B.h"
#include "boards/TfrmGruppo_C.h"
#include "boards/TfrmGruppo_D.h"
#include "platform/messages.h"
#include "platform/windowframe.h"
#include "core/textformats.h"

#include "ui_TfrmMenuOmbrelloni.h"

#include <QCloseEvent>
#include <QLinearGradient>
#include <QPainter>

TfrmMenuOmbrelloni *frmMenuOmbrelloni = nullptr;

namespace {

const QString ToStart = QStringLiteral("avvio");
const QString ToGroupA = QStringLiteral("Ombrelloni_Gruppo_A");
const QString ToGroupB = QStringLiteral("Ombrelloni_Gruppo_B");
const QString ToGroupC = QStringLiteral("Ombrelloni_Gruppo_C");
const QString ToGroupD = QStringLiteral("Ombrelloni_Gruppo_D");

QString joinParagraphs(const QStringList &paragraphs)
{
    return paragraphs.join(QStringLiteral("\r\n\r\n"));
}

} // namespace

const QString TfrmMenuOmbrelloni::HelpTitle = QStringLiteral("Vizudoda noleggio attrezzature da spiaggia.");

const QString TfrmMenuOmbrelloni::HelpText = joinParagraphs({
    QStringLiteral("Vizudoda Bagnolux consente di gestire contemporaneamente il noleggio di 200 ombrelloni, 50 canoe, 50 pedalò e 50 moto d'acqua. "
                   "L'addetto al noleggio avrà sempre a portata di mano il quadro della situazione relativa alle attrezzature noleggiate e disponibili. "
                   "Nel momento in cui si presenta un cliente per noleggiare un ombrellone, una canoa, un pedalò o una moto d'acqua, basterà dare un'occhiata "
                   "alla schermata con le icone raffiguranti le attrezzature dello stabilimento balneare e si saprà all'istante quale di queste è disponibile."),
    QStringLiteral("Per registrare un nuovo noleggio bisogna innanzitutto selezionare la tipologia di attrezzatura da noleggiare (ombrelloni, canoe, pedalò e moto d'acqua) "
                   "facendo clic sulla relativa scritta o immagine nella schermata di avvio del programma. Dal momento che ciascuna schermata di lavoro visualizza "
                   "graficamente 50 attrezzature, nel caso degli ombrelloni bisognerà effettuare un'ulteriore selezione indicando a quale gruppo numerico si vuole "
                   "accedere (da 1 a 50, da 51 a 100, da 101 a 150, da 151 a 200)."),
    QStringLiteral("Una volta entrati nell'ambiente per la registrazione della Scheda Noleggio, saranno visualizzate 50 icone raffiguranti ombrelloni, canoe, pedalò "
                   "o moto d'acqua a seconda della scelta effettuata. Inizialmente tali icone appaiono contraddistinte dalla scritta \"LIBERO\" su sfondo verde ad "
                   "indicare che le attrezzature sono disponibili per il noleggio. Facendo clic sull'icona corrispondente al numero dell'attrezzatura che si vuole "
                   "noleggiare, si aprirà la finestra per l'inserimento dei dati relativi al noleggio."),
    QStringLiteral("L'utente del software dovrà inserire il nome del cliente, l'ora di inizio noleggio, la tariffa oraria ed eventuali costi accessori (ad esempio, "
                   "per l'aggiunta di un lettino o di una sedia sdraio nel caso del noleggio di un ombrellone). Per indicare l'ora corrente basta fare clic sul "
                   "pulsante a destra dello stesso campo. Nella casella delle note è possibile prendere appunti di qualsiasi genere riguardanti il noleggio. Fatto "
                   "ciò si può salvare e stampare la Scheda Noleggio su foglio A4. I dati stampati appariranno in duplice copia sullo stesso foglio. Il noleggiatore "
                   "potrà quindi consegnare la copia al cliente come promemoria della tariffa oraria e dell'ora esatta in cui ha preso in consegna l'attrezzatura. "
                   "L'icona dell'attrezzatura sarà ora contraddistinta dalla scritta \"OCCUPATO\" su sfondo rosso."),
    QStringLiteral("Se si utilizza Vizudoda Bagnolux in maniera condivisa in una LAN, è consigliabile premere di tanto in tanto il pulsante Ricarica dati per far sì "
                   "che la situazione delle attrezzature noleggiate e disponibili venga aggiornata in base ai noleggi registrati dalle altre postazioni di lavoro. "
                   "Il pulsante Elimina va utilizzato esclusivamente se il noleggio è stato annullato per qualsiasi motivo e non lo si vuole registrare in archivio."),
    QStringLiteral("Nel momento in cui il cliente riconsegnerà il bene noleggiato, il noleggiatore dovrà riaprire la stessa scheda, indicare l'ora di fine noleggio "
                   "e premere Salva. Così facendo, il software calcolerà la durata del noleggio e l'importo totale dovuto dal cliente. La Scheda Noleggio aggiornata "
                   "potrà essere nuovamente stampata e una copia della stessa potrà essere consegnata al cliente. Al termine dell'operazione, si dovrà premere il "
                   "pulsante Termina noleggio per rendere l'attrezzatura di nuovo disponibile (l'icona tornerà a essere contraddistinta dalla scritta \"LIBERO\" su "
                   "sfondo verde) ed inserire la scheda nell'archivio storico."),
});

TfrmMenuOmbrelloni::TfrmMenuOmbrelloni(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::TfrmMenuOmbrelloni)
{
    m_ui->setupUi(this);
    WindowFrame::verticalGradient(this, QColor(0x7C, 0xB2, 0xC8), QColor(Qt::white));
    setObjectName(QStringLiteral("frmMenuOmbrelloni"));
    setWindowState(Qt::WindowMaximized);
    for (QLabel *label : findChildren<QLabel *>()) {
        if (label->property("autoSize").toBool()) {
            label->ensurePolished();
            label->adjustSize();
        }
    }
    const auto put = [](QLabel *label, const QString &file) {
        label->setScaledContents(true);
        label->setPixmap(RentalBoard::picture(QStringLiteral(":/pictures/") + file, label->size()));
    };
    put(m_ui->imgOmbrellone, QStringLiteral("board-menu-ombrellone.svg"));
    put(m_ui->imgTitolo, QStringLiteral("board-menu-titolo.svg"));
    put(m_ui->imgSdraio, QStringLiteral("board-menu-sdraio.svg"));
    put(m_ui->imgGuida, QStringLiteral("board-menu-guida.svg"));
    put(m_ui->imgEsci, QStringLiteral("board-menu-esci.svg"));
    paintGroupPicture(m_ui->imgGruppo_A, QStringLiteral("1-50"));
    paintGroupPicture(m_ui->imgGruppo_B, QStringLiteral("51-100"));
    paintGroupPicture(m_ui->imgGruppo_C, QStringLiteral("101-150"));
    paintGroupPicture(m_ui->imgGruppo_D, QStringLiteral("151-200"));

    connect(m_ui->btnGruppo_A, &QPushButton::clicked, this, &TfrmMenuOmbrelloni::btnGruppo_AClick);
    connect(m_ui->imgGruppo_A, &ClickablePicture::clicked, this, &TfrmMenuOmbrelloni::btnGruppo_AClick);
    connect(m_ui->btnGruppo_B, &QPushButton::clicked, this, &TfrmMenuOmbrelloni::btnGruppo_BClick);
    connect(m_ui->imgGruppo_B, &ClickablePicture::clicked, this, &TfrmMenuOmbrelloni::btnGruppo_BClick);
    connect(m_ui->btnGruppo_C, &QPushButton::clicked, this, &TfrmMenuOmbrelloni::btnGruppo_CClick);
    connect(m_ui->imgGruppo_C, &ClickablePicture::clicked, this, &TfrmMenuOmbrelloni::btnGruppo_CClick);
    connect(m_ui->btnGruppo_D, &QPushButton::clicked, this, &TfrmMenuOmbrelloni::btnGruppo_DClick);
    connect(m_ui->imgGruppo_D, &ClickablePicture::clicked, this, &TfrmMenuOmbrelloni::btnGruppo_DClick);
    connect(m_ui->imgEsci, &ClickablePicture::clicked, this, &TfrmMenuOmbrelloni::imgEsciClick);
    connect(m_ui->imgGuida, &ClickablePicture::clicked, this,
            [this] { guarded(this, [this] { imgGuidaClick(); }); });
}

TfrmMenuOmbrelloni::~TfrmMenuOmbrelloni() = default;

void TfrmMenuOmbrelloni::paintGroupPicture(QLabel *picture, const QString &range)
{
    // The same beach picture for every group, its range in large white figures.
    QPixmap pixmap = RentalBoard::picture(QStringLiteral(":/pictures/board-menu-spiaggia.svg"), picture->size());
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Verdana"));
    font.setBold(true);
    font.setPixelSize(34);
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 0, 90));
    painter.drawText(QRect(14, 8, 280, 44), Qt::AlignLeft | Qt::AlignVCenter, range);
    painter.setPen(Qt::white);
    painter.drawText(QRect(12, 6, 280, 44), Qt::AlignLeft | Qt::AlignVCenter, range);
    painter.end();
    picture->setScaledContents(true);
    picture->setPixmap(pixmap);
}


void TfrmMenuOmbrelloni::choose(const QString &destination)
{
    m_ui->lblMemory->setText(destination);
    close();
}

void TfrmMenuOmbrelloni::btnGruppo_AClick() { choose(ToGroupA); }
void TfrmMenuOmbrelloni::btnGruppo_BClick() { choose(ToGroupB); }
void TfrmMenuOmbrelloni::btnGruppo_CClick() { choose(ToGroupC); }
void TfrmMenuOmbrelloni::btnGruppo_DClick() { choose(ToGroupD); }

void TfrmMenuOmbrelloni::imgEsciClick()
{
    close();
}

void TfrmMenuOmbrelloni::imgGuidaClick()
{
    TfrmGuida::showHelp(this, HelpTitle, HelpText);
}

void TfrmMenuOmbrelloni::closeEvent(QCloseEvent *event)
{
    event->accept();
    FormClose();
}

void TfrmMenuOmbrelloni::FormClose()
{
    const QString destination = TextFormats::trimmed(m_ui->lblMemory->text());
    QWidget *next = frmAvvio;
    if (destination == ToGroupA)
        next = frmGruppo_A;
    else if (destination == ToGroupB)
        next = frmGruppo_B;
    else if (destination == ToGroupC)
        next = frmGruppo_C;
    else if (destination == ToGroupD)
        next = frmGruppo_D;
    if (next)
        next->show();
    hide();
    m_ui->lblMemory->setText(ToStart);
}
