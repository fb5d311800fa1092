<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AlarmCheck</name>
    <message>
        <source>Alarm Clock: </source>
        <translation>Wecker: </translation>
    </message>
</context>
<context>
    <name>Autostart</name>
    <message>
        <source>No configuration folder for the autostart entry</source>
        <translation>Kein Konfigurationsordner für den Autostart-Eintrag</translation>
    </message>
    <message>
        <source>Unable to remove %1</source>
        <translation>%1 kann nicht entfernt werden</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>Errors</name>
    <message>
        <source>There is not enough memory to complete<byte value="xd"/>the requested operation! Try closing<byte value="xd"/>unused applications or reconfiguring<byte value="xd"/>Windows to free additional memory.</source>
        <translation>Der Arbeitsspeicher reicht nicht aus, um den<byte value="xd"/>Vorgang abzuschließen! Schließen Sie nicht<byte value="xd"/>benötigte Anwendungen, oder richten Sie<byte value="xd"/>Windows so ein, dass mehr Speicher frei wird.</translation>
    </message>
    <message>
        <source>Unable to release allocated memory! Memory<byte value="xd"/>may have been corrupted by another application.</source>
        <translation>Belegter Speicher kann nicht freigegeben werden!<byte value="xd"/>Eine andere Anwendung hat den Speicher<byte value="xd"/>möglicherweise beschädigt.</translation>
    </message>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Ein unerwarteter Fehler ist aufgetreten.</translation>
    </message>
    <message>
        <source>Unknown Error #</source>
        <translation>Unbekannter Fehler #</translation>
    </message>
    <message>
        <source>Your disk quota is used up! Delete some files<byte value="xd"/>and try again.</source>
        <translation>Ihr Speicherkontingent ist erschöpft! Löschen Sie<byte value="xd"/>einige Dateien und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The file is too large for this disk!</source>
        <translation>Die Datei ist zu groß für diesen Datenträger!</translation>
    </message>
    <message>
        <source>Invalid DOS function!</source>
        <translation>Ungültige DOS-Funktion!</translation>
    </message>
    <message>
        <source>File not found!</source>
        <translation>Datei nicht gefunden!</translation>
    </message>
    <message>
        <source>Invalid filename or directory!</source>
        <translation>Ungültiger Dateiname oder ungültiges Verzeichnis!</translation>
    </message>
    <message>
        <source>Too many files open!</source>
        <translation>Zu viele Dateien geöffnet!</translation>
    </message>
    <message>
        <source>Access denied!</source>
        <translation>Zugriff verweigert!</translation>
    </message>
    <message>
        <source>Invalid file handle!</source>
        <translation>Ungültiges Datei-Handle!</translation>
    </message>
    <message>
        <source>Not enough memory!</source>
        <translation>Nicht genügend Arbeitsspeicher!</translation>
    </message>
    <message>
        <source>Invalid file access code!</source>
        <translation>Ungültiger Dateizugriffscode!</translation>
    </message>
    <message>
        <source>Invalid drive!</source>
        <translation>Ungültiges Laufwerk!</translation>
    </message>
    <message>
        <source>Cannot remove current directory.</source>
        <translation>Das aktuelle Verzeichnis kann nicht entfernt werden.</translation>
    </message>
    <message>
        <source>Disk read error! File may be damaged.</source>
        <translation>Lesefehler auf dem Datenträger! Die Datei ist möglicherweise beschädigt.</translation>
    </message>
    <message>
        <source>The disk is full!</source>
        <translation>Der Datenträger ist voll!</translation>
    </message>
    <message>
        <source>Invalid file format!</source>
        <translation>Ungültiges Dateiformat!</translation>
    </message>
    <message>
        <source>Disk is write protected!</source>
        <translation>Der Datenträger ist schreibgeschützt!</translation>
    </message>
    <message>
        <source>The drive is empty! Please insert~a diskette and try again.</source>
        <translation>Das Laufwerk ist leer! Bitte legen Sie~eine Diskette ein und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>CRC error in data!</source>
        <translation>CRC-Fehler in den Daten!</translation>
    </message>
    <message>
        <source>Disk seek error!</source>
        <translation>Suchfehler auf dem Datenträger!</translation>
    </message>
    <message>
        <source>Unknown media type!</source>
        <translation>Unbekannter Datenträgertyp!</translation>
    </message>
    <message>
        <source>Sector not found!</source>
        <translation>Sektor nicht gefunden!</translation>
    </message>
    <message>
        <source>The printer is out of paper!</source>
        <translation>Im Drucker ist kein Papier mehr!</translation>
    </message>
    <message>
        <source>Device write fault!</source>
        <translation>Schreibfehler am Gerät!</translation>
    </message>
    <message>
        <source>Device read fault!</source>
        <translation>Lesefehler am Gerät!</translation>
    </message>
    <message>
        <source>Hardware failure!</source>
        <translation>Hardwarefehler!</translation>
    </message>
    <message>
        <source>Unable to create temporary file! Check<byte value="xd"/>directory settings under Preferences in<byte value="xd"/>the Options menu.</source>
        <translation>Die temporäre Datei kann nicht angelegt werden!<byte value="xd"/>Prüfen Sie die Verzeichnisse unter<byte value="xd"/>Einstellungen im Menü Optionen.</translation>
    </message>
</context>
<context>
    <name>FaceImage</name>
    <message>
        <source>
is not a compatible image file!</source>
        <translation>
ist keine kompatible Bilddatei!</translation>
    </message>
</context>
<context>
    <name>ImageReader</name>
    <message>
        <source>reading was stopped</source>
        <translation>das Lesen wurde abgebrochen</translation>
    </message>
    <message>
        <source>the picture is %1 x %2 pixels, which needs %3; the limit is %4</source>
        <translation>das Bild hat %1 x %2 Pixel und braucht %3; die Grenze liegt bei %4</translation>
    </message>
    <message>
        <source>%1: this is not a regular file.</source>
        <translation>%1: Das ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>the file is not a picture that can be read</source>
        <translation>die Datei ist kein lesbares Bild</translation>
    </message>
    <message>
        <source>the file is damaged: it ends before the picture does</source>
        <translation>die Datei ist beschädigt: Sie endet vor dem Bild</translation>
    </message>
    <message>
        <source>the file is damaged or in a form that cannot be decoded</source>
        <translation>die Datei ist beschädigt oder liegt in einer Form vor, die sich nicht entschlüsseln lässt</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>Invalid settings name [%1] %2</source>
        <translation>Ungültiger Name einer Einstellung [%1] %2</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>ScreenElement</name>
    <message>
        <source>Hour Hand</source>
        <translation>Stundenzeiger</translation>
    </message>
    <message>
        <source>MinuteHand</source>
        <translation>Minutenzeiger</translation>
    </message>
    <message>
        <source>Second Hand</source>
        <translation>Sekundenzeiger</translation>
    </message>
    <message>
        <source>Digit Display</source>
        <translation>Ziffernanzeige</translation>
    </message>
    <message>
        <source>Date Text</source>
        <translation>Datum</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>Pellarix Clock keeps the time in a small window
that stays on top of the others.

It belongs to the Pellarix suite, with its own
file and picture browsers and messages.

Click the menu button or the right mouse button
on the clock for the preferences, the alarm
and the help.</source>
        <translation>Pellarix Clock zeigt die Uhrzeit in einem
kleinen Fenster über allen anderen.

Sie gehört zur Pellarix-Reihe, mit eigener
Datei- und Bildauswahl und eigenen Meldungen.

Klicken Sie auf die Menütaste oder mit der
rechten Maustaste auf die Uhr: für die
Einstellungen, den Wecker und die Hilfe.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>The clock&apos;s picture</source>
        <translation>Das Bild der Uhr</translation>
    </message>
    <message>
        <source>About the program</source>
        <translation>Über das Programm</translation>
    </message>
</context>
<context>
    <name>TAlarmSetDialog</name>
    <message>
        <source>Don&apos;t &amp;Bother Me with Alarms!</source>
        <translation>Bitte &amp;nicht wecken!</translation>
    </message>
    <message>
        <source>Notify Me by Displaying this &amp;Message:</source>
        <translation>Mich mit dieser &amp;Meldung wecken:</translation>
    </message>
    <message>
        <source>and Playing this &amp;Sound (leave blank for none):</source>
        <translation>und diesen &amp;Klang abspielen (leer lassen für keinen):</translation>
    </message>
    <message>
        <source>at this &amp;Time:</source>
        <translation>um diese &amp;Uhrzeit:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Set Alarm</source>
        <translation>Wecker stellen</translation>
    </message>
    <message>
        <source>Select Alarm Sound</source>
        <translation>Weckklang auswählen</translation>
    </message>
    <message>
        <source>All Files|*.*|Sound|</source>
        <translation>Alle Dateien|*.*|Klänge|</translation>
    </message>
    <message>
        <source>S&amp;nooze for (minutes):</source>
        <translation>&amp;Schlummern (Minuten):</translation>
    </message>
    <message>
        <source>on these &amp;Days:</source>
        <translation>an diesen &amp;Tagen:</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Meldung</translation>
    </message>
    <message>
        <source>Browse for a Sound</source>
        <translation>Einen Klang suchen</translation>
    </message>
    <message>
        <source>Play the Sound</source>
        <translation>Den Klang abspielen</translation>
    </message>
</context>
<context>
    <name>TAlertDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Snooze</source>
        <translation>&amp;Schlummern</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Meldung</translation>
    </message>
</context>
<context>
    <name>TAskUserDialog</name>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Frage</translation>
    </message>
</context>
<context>
    <name>TClockForm</name>
    <message>
        <source>PX Clock</source>
        <translation>PX Clock</translation>
    </message>
    <message>
        <source>Set &amp;Preferences...</source>
        <translation>&amp;Einstellungen...</translation>
    </message>
    <message>
        <source>Set &amp;Alarm...</source>
        <translation>&amp;Wecker stellen...</translation>
    </message>
    <message>
        <source>Title &amp;Bar</source>
        <translation>&amp;Titelleiste</translation>
    </message>
    <message>
        <source>Always on &amp;Top</source>
        <translation>Immer im &amp;Vordergrund</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Topic Search...</source>
        <translation>Thema &amp;suchen...</translation>
    </message>
    <message>
        <source>&amp;How to Use Help</source>
        <translation>Hilfe &amp;verwenden</translation>
    </message>
    <message>
        <source>&amp;Using the Clock</source>
        <translation>&amp;Bedienung der Uhr</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>Ü&amp;ber...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Program written by the Pellarix team<byte value="xd"/>Help written by the Pellarix documentation team</source>
        <translation>Programm vom Pellarix-Team<byte value="xd"/>Hilfe vom Pellarix-Dokumentationsteam</translation>
    </message>
    <message>
        <source>d MMMM yyyy</source>
        <extracomment>The About box&apos;s release date, in QLocale&apos;s date format: d the day, MMMM the month&apos;s name.</extracomment>
        <translation>d. MMMM yyyy</translation>
    </message>
    <message>
        <source>Start at &amp;Login</source>
        <translation>Beim &amp;Anmelden starten</translation>
    </message>
    <message>
        <source>Title Bar</source>
        <translation>Titelleiste</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
</context>
<context>
    <name>TClockSetupDialog</name>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Screen &amp;Element:</source>
        <translation>Bildschirm&amp;element:</translation>
    </message>
    <message>
        <source>&amp;Color:</source>
        <translation>&amp;Farbe:</translation>
    </message>
    <message>
        <source>&amp;Font...</source>
        <translation>Sch&amp;rift...</translation>
    </message>
    <message>
        <source>&amp;Show Date</source>
        <translation>&amp;Datum</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>&amp;Analog</source>
        <translation>&amp;Analog</translation>
    </message>
    <message>
        <source>&amp;Digital</source>
        <translation>D&amp;igital</translation>
    </message>
    <message>
        <source>&amp;VCR</source>
        <translation>&amp;Video</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>Use Default &amp;Background</source>
        <translation>&amp;Standardhintergrund</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Cen&amp;ter</source>
        <translation>Zen&amp;trieren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Select Clock Face</source>
        <translation>Zifferblatt auswählen</translation>
    </message>
    <message>
        <source>Select an Image</source>
        <translation>Bild auswählen</translation>
    </message>
    <message>
        <source>All Files|*.*|Bitmaps|*.BMP;*.PCX|Pictures|</source>
        <translation>Alle Dateien|*.*|Bitmaps|*.BMP;*.PCX|Bilder|</translation>
    </message>
    <message>
        <source>Background Picture</source>
        <translation>Hintergrundbild</translation>
    </message>
    <message>
        <source>Browse for a Picture</source>
        <translation>Ein Bild suchen</translation>
    </message>
    <message>
        <source>The clock as it will look</source>
        <translation>Die Uhr, wie sie aussehen wird</translation>
    </message>
    <message>
        <source>Drag the face or the date to move it</source>
        <translation>Ziehen Sie das Zifferblatt oder das Datum, um es zu verschieben</translation>
    </message>
</context>
<context>
    <name>TColorGrid</name>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Kastanienbraun</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Oliv</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Marineblau</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violett</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Blaugrün</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Silber</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Hellgrün</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
</context>
<context>
    <name>TFaceArea</name>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>TFileList</name>
    <message>
        <source>new file</source>
        <translation>neue Datei</translation>
    </message>
    <message>
        <source>drive</source>
        <translation>Laufwerk</translation>
    </message>
    <message>
        <source>root folder</source>
        <translation>Wurzelordner</translation>
    </message>
    <message>
        <source>parent folder</source>
        <translation>übergeordneter Ordner</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Size %1</source>
        <translation>Größe %1</translation>
    </message>
    <message>
        <source>Date %1</source>
        <translation>Datum %1</translation>
    </message>
    <message>
        <source>Time %1</source>
        <translation>Zeit %1</translation>
    </message>
    <message>
        <source>Attr %1</source>
        <translation>Attribute %1</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>TFileSearchProgressDialog</name>
    <message>
        <source>Searching entire drive...</source>
        <translation>Laufwerk wird durchsucht...</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>File Search</source>
        <translation>Dateisuche</translation>
    </message>
    <message>
        <source>Files Found:</source>
        <translation>Gefunden:</translation>
    </message>
    <message>
        <source>Do you want to stop the search?</source>
        <translation>Möchten Sie die Suche anhalten?</translation>
    </message>
</context>
<context>
    <name>TFileSelectorDialog</name>
    <message>
        <source>No preview</source>
        <translation>Keine Vorschau</translation>
    </message>
    <message>
        <source>Preview of %1</source>
        <translation>Vorschau von %1</translation>
    </message>
</context>
<context>
    <name>THelpWindow</name>
    <message>
        <source>Pellarix Help</source>
        <translation>Pellarix-Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>&amp;Type a word to look for:</source>
        <translation>&amp;Gesuchtes Wort eingeben:</translation>
    </message>
    <message>
        <source>Contents and Search</source>
        <translation>Inhalt und Suche</translation>
    </message>
    <message>
        <source>Topics</source>
        <translation>Themen</translation>
    </message>
    <message>
        <source>Topics Found</source>
        <translation>Gefundene Themen</translation>
    </message>
    <message>
        <source>Help Topic</source>
        <translation>Hilfethema</translation>
    </message>
</context>
<context>
    <name>TImageSelectorDialog</name>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source> does not exist!</source>
        <translation> existiert nicht!</translation>
    </message>
    <message>
        <source>Stops reading the picture</source>
        <translation>Hält das Lesen des Bildes an</translation>
    </message>
    <message>
        <source>No preview</source>
        <translation>Keine Vorschau</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Preview of %1, %2 by %3 pixels</source>
        <translation>Vorschau von %1, %2 mal %3 Pixel</translation>
    </message>
</context>
<context>
    <name>TPMultiImage</name>
    <message>
        <source>Unable to read the %1 picture
%2</source>
        <translation>Das %1-Bild kann nicht gelesen werden
%2</translation>
    </message>
</context>
<context>
    <name>TSelectorDialog</name>
    <message>
        <source>All Files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>Programs</source>
        <translation>Programme</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>INI Files</source>
        <translation>INI-Dateien</translation>
    </message>
    <message>
        <source>Root Directory</source>
        <translation>Wurzelverzeichnis</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Persönlicher Ordner</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Klänge</translation>
    </message>
    <message>
        <source>Settings Files</source>
        <translation>Einstellungsdateien</translation>
    </message>
    <message>
        <source>&amp;Location:</source>
        <translation>&amp;Ort:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;File Name:</source>
        <translation>Datei&amp;name:</translation>
    </message>
    <message>
        <source>File &amp;Type:</source>
        <translation>Datei&amp;typ:</translation>
    </message>
    <message>
        <source>Show File &amp;Details</source>
        <translation>&amp;Details zeigen</translation>
    </message>
    <message>
        <source>&amp;Search Entire Drive</source>
        <translation>Ganzes &amp;Laufwerk</translation>
    </message>
    <message>
        <source>Show &amp;Preview</source>
        <translation>&amp;Vorschau</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Attr</source>
        <translation>Attr</translation>
    </message>
    <message>
        <source>Default|</source>
        <translation>Vorgabe|</translation>
    </message>
    <message>
        <source>Invalid Location</source>
        <translation>Ungültiger Ort</translation>
    </message>
    <message>
        <source>
is not a valid location! A location must
point to an existing directory.</source>
        <translation>
ist kein gültiger Ort! Ein Ort muss auf ein
vorhandenes Verzeichnis zeigen.</translation>
    </message>
    <message>
        <source>Locations</source>
        <translation>Orte</translation>
    </message>
    <message>
        <source>File Types</source>
        <translation>Dateitypen</translation>
    </message>
    <message>
        <source>Preview Beside the List</source>
        <translation>Vorschau neben der Liste</translation>
    </message>
    <message>
        <source>Preview Below the List</source>
        <translation>Vorschau unter der Liste</translation>
    </message>
    <message>
        <source>Reverse the Order</source>
        <translation>Reihenfolge umkehren</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
</context>
</TS>
