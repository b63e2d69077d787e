<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../src/shell/commandline.cpp" line="+55"/>
        <source>Kesterly keeps a personal accounts book: income and expense entries against a running balance, reminders and interest.</source>
        <translation>Kesterly führt ein persönliches Haushaltsbuch: Einnahmen und Ausgaben mit laufendem Kontostand, Erinnerungen und Zinsen.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Show this help and end.</source>
        <translation>Diese Hilfe anzeigen und beenden.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Show the program&apos;s version and end.</source>
        <translation>Die Version des Programms anzeigen und beenden.</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+30"/>
        <source>Try &quot;%1 --help&quot;.</source>
        <translation>Versuchen Sie „%1 --help“.</translation>
    </message>
    <message>
        <location line="-18"/>
        <source>Usage: %1 [options]</source>
        <translation>Aufruf: %1 [Optionen]</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Unexpected argument &quot;%1&quot;: Kesterly takes no file names; open an account from its Account menu.</source>
        <translation>Unerwartetes Argument „%1“: Kesterly nimmt keine Dateinamen entgegen; öffnen Sie ein Konto über das Menü „Konto“.</translation>
    </message>
</context>
<context>
    <name>EntryImport</name>
    <message>
        <location filename="../src/core/importplan.cpp" line="+96"/>
        <source>The balance &quot;%1&quot; in &quot;%2&quot; can be read as two different numbers under the regional settings the account was used with. Open the Entry Form once and say which one it is; then import again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LedgerHistory</name>
    <message>
        <location filename="../src/core/ledgerhistory.cpp" line="+468"/>
        <source>%1 without a readable balance %2 not on the balance line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 %2 out of date order: the line shows the balances as they were recorded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The balance file could not be read as a number: today&apos;s balance is not shown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>The last point is today&apos;s balance, %1; the last entry recorded left %2 (entries were removed, or the balance was changed).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LedgerMath</name>
    <message>
        <location filename="../src/core/ledgermath.cpp" line="+26"/>
        <source>The balance &quot;%1&quot; is not a number, so no entry can be counted from it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ListExport</name>
    <message>
        <location filename="../src/ledger/listexport.cpp" line="+32"/>
        <source>Date</source>
        <translation type="unfinished">Datum</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Description</source>
        <translation type="unfinished">Beschreibung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Balance</source>
        <translation type="unfinished">Kontostand</translation>
    </message>
</context>
<context>
    <name>kesterly::AboutWindow</name>
    <message>
        <location filename="../src/help/aboutwindow.cpp" line="+19"/>
        <source>About</source>
        <translation>Über Kesterly</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Kesterly, your personal accounts book, version 1.0, made by Velquist</source>
        <translation>Kesterly, Ihr persönliches Haushaltsbuch, Version 1.0, von Velquist</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Created By :</source>
        <translation>Erstellt von:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Developer : %1</source>
        <translation>Entwickler: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>   E-Mail          : %1</source>
        <extracomment>The blanks line the colon up in the window; %1 is the mail address.</extracomment>
        <translation>   E-Mail-Adresse  : %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Feedback</source>
        <translation>Rückmeldung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your feedback is always welcome</source>
        <translation>Ihre Rückmeldung ist uns jederzeit willkommen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>kesterly::ChartWindow</name>
    <message>
        <location filename="../src/ledger/chartwindow.cpp" line="+174"/>
        <source>Today&apos;s balance</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kesterly::ContentsWindow</name>
    <message>
        <location filename="../src/shell/contentswindow.cpp" line="+22"/>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Entry Form</source>
        <translation>Eingabeformular</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Income</source>
        <translation>Einnahmen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Expense</source>
        <translation>Ausgaben</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Interest</source>
        <translation>Zinsen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Reminders</source>
        <translation>Erinnerungen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Balance</source>
        <translation>Kontostand</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>New Account</source>
        <translation>Neues Konto</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Open Account</source>
        <translation>Konto öffnen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Update</source>
        <translation>Aktualisierung</translation>
    </message>
</context>
<context>
    <name>kesterly::Controls</name>
    <message>
        <location filename="../src/framework/controls.cpp" line="+167"/>
        <source>That text is too long for this box, which takes at most %1 characters. Nothing was added.</source>
        <translation>Dieser Text ist zu lang für dieses Feld, das höchstens %1 Zeichen aufnimmt. Es wurde nichts hinzugefügt.</translation>
    </message>
</context>
<context>
    <name>kesterly::DirectoryList</name>
    <message>
        <location filename="../src/accounts/folderlists.cpp" line="+90"/>
        <source>level %1</source>
        <translation>Ebene %1</translation>
    </message>
</context>
<context>
    <name>kesterly::EntryForm</name>
    <message>
        <location filename="../src/ledger/entryform.cpp" line="+133"/>
        <source>The balance &quot;%1&quot; in &quot;%2&quot; can be read as two different numbers, and none was chosen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>The balance in &quot;%1&quot; is &quot;%2&quot;. The account has been used under different regional settings, which read this text as two different numbers:

Yes: %3 (the &quot;%4&quot; is a decimal separator)
No: %5 (the &quot;%4&quot; separates thousands)

Which one is the balance? The answer is kept with the account. Cancel leaves the file as it is, and no entry can be recorded until this form is opened again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kesterly::HomePageWindow</name>
    <message>
        <location filename="../src/help/homepagewindow.cpp" line="+10"/>
        <source> Velquist - Home</source>
        <translation> Velquist - Startseite</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Home page</source>
        <translation>Startseite</translation>
    </message>
</context>
<context>
    <name>kesterly::InterestWindow</name>
    <message>
        <location filename="../src/interest/interestwindow.cpp" line="+21"/>
        <source>The Month box does not hold a number. Type the number of months and click Calc again.</source>
        <translation>Das Feld „Monate“ enthält keine Zahl. Geben Sie die Anzahl der Monate ein und klicken Sie erneut auf „Berechnen“.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The Amount box does not hold a number. Type the amount and click Calc again.</source>
        <translation>Das Feld „Betrag“ enthält keine Zahl. Geben Sie den Betrag ein und klicken Sie erneut auf „Berechnen“.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The % / Paise box does not hold a number. Type the rate and click Calc again.</source>
        <translation>Das Feld „% / Paise“ enthält keine Zahl. Geben Sie den Zinssatz ein und klicken Sie erneut auf „Berechnen“.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The Due Amount is out of range: it is too large for the calculator. Use smaller figures and click Calc again.</source>
        <translation>Der fällige Betrag ist zu groß für den Rechner. Verwenden Sie kleinere Werte und klicken Sie erneut auf „Berechnen“.</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Amount :</source>
        <translation>Betrag:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Month :</source>
        <extracomment>The number of months the interest runs for.</extracomment>
        <translation>Monate:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>% / Paise :</source>
        <extracomment>The rate, as a percentage or in paise (hundredths of a rupee).</extracomment>
        <translation>% / Paise:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Percentage</source>
        <translation>Prozent</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Paise</source>
        <extracomment>The rate taken in paise (hundredths of a rupee), the currency unit&apos;s own name.</extracomment>
        <translation>Paise</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Calc</source>
        <extracomment>Works out the interest.</extracomment>
        <translation>Berechnen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Due Amount :</source>
        <translation>Fälliger Betrag:</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Interest</source>
        <translation>Zinsen</translation>
    </message>
</context>
<context>
    <name>kesterly::LedgerListWindow</name>
    <message>
        <location filename="../src/ledger/ledgerlistwindow.cpp" line="+71"/>
        <source>empty row</source>
        <translation type="unfinished">leere Zeile</translation>
    </message>
</context>
<context>
    <name>kesterly::ListExport</name>
    <message>
        <location filename="../src/ledger/listexport.cpp" line="+90"/>
        <source>&quot;%1&quot; cannot be written: %2. Choose another file for the %3 list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&quot;%1&quot; already exists.
Do you want to replace it?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kesterly::MainWindow</name>
    <message>
        <location filename="../src/shell/mainwindow.cpp" line="+87"/>
        <source>&amp;Account</source>
        <extracomment>Menu bar title; its accelerator differs from the other titles&apos;.</extracomment>
        <translation>&amp;Konto</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;View</source>
        <extracomment>Menu bar title; its accelerator differs from the other titles&apos;.</extracomment>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Help</source>
        <extracomment>Menu bar title; its accelerator differs from the other titles&apos;.</extracomment>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>New Account</source>
        <extracomment>Account menu command; give it an accelerator no other command of the menu has.</extracomment>
        <translation>&amp;Neues Konto</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Open Account</source>
        <extracomment>Account menu command; give it an accelerator no other command of the menu has.</extracomment>
        <translation>Konto ö&amp;ffnen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Export Lists…</source>
        <extracomment>Account menu command; give it an accelerator no other command of the menu has.</extracomment>
        <translation>Listen &amp;exportieren…</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Import Entries…</source>
        <extracomment>Account menu command; give it an accelerator no other command of the menu has.</extracomment>
        <translation>Einträge &amp;importieren…</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Reminders</source>
        <extracomment>View menu command; give it an accelerator no other command of the menu has.</extracomment>
        <translation>&amp;Erinnerungen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Interest</source>
        <extracomment>View menu command; give it an accelerator no other command of the menu has.</extracomment>
        <translation>&amp;Zinsen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Entry Form</source>
        <extracomment>View menu command; give it an accelerator no other command of the menu has.</extracomment>
        <translation>Eingabe&amp;formular</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Income</source>
        <extracomment>View menu command; give it an accelerator no other command of the menu has.</extracomment>
        <translation>E&amp;innahmen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Expense</source>
        <extracomment>View menu command; give it an accelerator no other command of the menu has.</extracomment>
        <translation>&amp;Ausgaben</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Chart</source>
        <extracomment>View menu command; give it an accelerator no other command of the menu has.</extracomment>
        <translation>&amp;Diagramm</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>For Help Visit</source>
        <extracomment>Help menu command that opens the help page; give it an accelerator no other command of the menu has.</extracomment>
        <translation>&amp;Hilfeseite öffnen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Update</source>
        <extracomment>Help menu command; give it an accelerator no other command of the menu has.</extracomment>
        <translation>&amp;Aktualisierung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>About</source>
        <extracomment>Help menu command; give it an accelerator no other command of the menu has.</extracomment>
        <translation>Ü&amp;ber Kesterly</translation>
    </message>
    <message>
        <location line="+91"/>
        <source>Please be patient while page is loading</source>
        <translation>Bitte haben Sie etwas Geduld, während die Seite geladen wird</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Patient</source>
        <extracomment>The title of the box that asks the user to wait.</extracomment>
        <translation>Bitte warten</translation>
    </message>
</context>
<context>
    <name>kesterly::NewAccountWindow</name>
    <message>
        <location filename="../src/accounts/newaccountwindow.cpp" line="+17"/>
        <source>Opening Balance :</source>
        <translation>Anfangsbestand:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Enter</source>
        <extracomment>The button that creates the new account.</extracomment>
        <translation>Anlegen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your Name :</source>
        <translation>Ihr Name:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Account folder</source>
        <translation>Kontoordner</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reminders folder</source>
        <translation>Erinnerungsordner</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>New Account</source>
        <translation>Neues Konto</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>New Account was Successfully Created</source>
        <translation>Das neue Konto wurde erfolgreich angelegt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Are you want open your new project (click : open Account)</source>
        <translation>Möchten Sie Ihr neues Konto öffnen? (Klicken Sie auf: Konto öffnen)</translation>
    </message>
</context>
<context>
    <name>kesterly::OpenAccountWindow</name>
    <message>
        <location filename="../src/accounts/openaccountwindow.cpp" line="+33"/>
        <source>Select your account folder :</source>
        <translation>Wählen Sie Ihren Kontoordner:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Drive</source>
        <translation>Laufwerk</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Select your account folder</source>
        <translation>Wählen Sie Ihren Kontoordner</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>(eg : c:\velquist )</source>
        <translation>(z. B.: c:\velquist )</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Chosen folder</source>
        <translation>Gewählter Ordner</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ok</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Open Account</source>
        <translation>Konto öffnen</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>The drive %1 cannot be opened.</source>
        <translation>Das Laufwerk %1 kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>If any account is already opened Please reopen all window in this program to reset the value of Amount</source>
        <translation>Falls bereits ein Konto geöffnet war, öffnen Sie bitte alle Fenster dieses Programms neu, damit die Beträge neu eingelesen werden</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Please</source>
        <extracomment>The title of the box that asks the user to reopen the windows.</extracomment>
        <translation>Hinweis</translation>
    </message>
</context>
<context>
    <name>kesterly::ReminderSwitch</name>
    <message>
        <location filename="../src/reminders/reminderswitch.cpp" line="+29"/>
        <source>On</source>
        <extracomment>The reminder switch&apos;s state, shown on the status panel&apos;s button.</extracomment>
        <translation>Ein</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
</context>
<context>
    <name>kesterly::ReminderWindow</name>
    <message>
        <location filename="../src/reminders/reminderwindow.cpp" line="+30"/>
        <source>the reminders</source>
        <extracomment>Names the reminders&apos; table inside other messages (&quot;Another program has changed the files of the reminders&quot;): in German the nominative with its article.</extracomment>
        <translation>die Erinnerungen</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+1"/>
        <source>Date</source>
        <extracomment>Shown in the reminder&apos;s date box until the window has loaded.</extracomment>
        <translation>Datum</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+1"/>
        <source>Time</source>
        <extracomment>Shown in the reminder&apos;s time box until the window has loaded.</extracomment>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+1"/>
        <source>Description</source>
        <extracomment>The reminder&apos;s description box, filled in before the user types the description.</extracomment>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Add</source>
        <extracomment>Adds the reminder typed in the boxes.</extracomment>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Reminder dates</source>
        <translation>Erinnerungsdaten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reminder times</source>
        <translation>Erinnerungszeiten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reminder descriptions</source>
        <translation>Erinnerungstexte</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Announced reminder</source>
        <translation>Gemeldete Erinnerung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Remove Selected</source>
        <translation>Auswahl entfernen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Show in Small Window</source>
        <translation>Im kleinen Fenster zeigen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reminder is :</source>
        <translation>Erinnerung:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>On</source>
        <extracomment>The option that switches the reminders on.</extracomment>
        <translation>Ein</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Off</source>
        <extracomment>The option that switches the reminders off.</extracomment>
        <translation>Aus</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Reminder</source>
        <translation>Erinnerung</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>The reminders already hold %1 rows, the most they can hold. The reminder was not added.</source>
        <translation>Die Erinnerungen umfassen bereits %1 Zeilen, mehr ist nicht möglich. Die Erinnerung wurde nicht hinzugefügt.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The reminder was not added.</source>
        <translation>Die Erinnerung wurde nicht hinzugefügt.</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>The reminder was not removed.</source>
        <translation>Die Erinnerung wurde nicht entfernt.</translation>
    </message>
    <message>
        <location line="+69"/>
        <source>empty row</source>
        <translation>leere Zeile</translation>
    </message>
</context>
<context>
    <name>kesterly::SplashWindow</name>
    <message>
        <location filename="../src/shell/splashwindow.cpp" line="+44"/>
        <source>Kesterly: click to load</source>
        <translation>Kesterly: zum Laden klicken</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Click on the image to load</source>
        <translation>Zum Laden Bild anklicken</translation>
    </message>
</context>
<context>
    <name>kesterly::StartChooser</name>
    <message>
        <location filename="../src/shell/startchooser.cpp" line="+15"/>
        <source>New Account</source>
        <translation>Neues Konto</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Open Account</source>
        <translation>Konto öffnen</translation>
    </message>
</context>
<context>
    <name>kesterly::StatusPanel</name>
    <message>
        <location filename="../src/shell/statuspanel.cpp" line="+23"/>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reminder is :</source>
        <translation>Erinnerung:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Account Name :</source>
        <translation>Kontoname:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>  Account Folder :</source>
        <translation>  Kontoordner:</translation>
    </message>
    <message>
        <location line="+77"/>
        <source>Reminder is %1</source>
        <extracomment>The status panel&apos;s switch button as a screen reader names it; %1 is &quot;On&quot; or &quot;Off&quot;.</extracomment>
        <translation>Erinnerung: %1</translation>
    </message>
</context>
<context>
    <name>kesterly::TableCopy</name>
    <message>
        <location filename="../src/framework/tablecopy.cpp" line="+77"/>
        <source>This window shows what could be read of %1. None of its files is written, so nothing in them is lost. Put the file right, then close this window and open it again.</source>
        <extracomment>%1 names the table (&quot;the Income list&quot;, &quot;the reminders&quot;).</extracomment>
        <translation>Dieses Fenster zeigt nur, was sich für %1 lesen ließ. Keine der zugehörigen Dateien wird geschrieben, es geht also nichts darin verloren. Berichtigen Sie die Datei, schließen Sie dann dieses Fenster und öffnen Sie es erneut.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>%1 cannot be saved, because a file of it could not be read:
%2</source>
        <extracomment>%1 names the table (&quot;The Income list&quot;, with a capital first letter); %2 is what could not be read.</extracomment>
        <translation>%1 – Speichern nicht möglich, weil eine zugehörige Datei nicht gelesen werden konnte:
%2</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>Another program kept changing the files of %1 while Kesterly was saving to them, so nothing was written. The window shows %1 as the files hold it now.</source>
        <extracomment>%1 names the table (&quot;the Income list&quot;, &quot;the reminders&quot;).</extracomment>
        <translation>Ein anderes Programm hat die Dateien für %1 immer wieder geändert, während Kesterly darin speicherte; daher wurde nichts geschrieben. Das Fenster zeigt jetzt den Stand der Dateien.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Another program has changed the files of %1 since this window read them. The window now shows %1 as the files hold it; choose again.</source>
        <extracomment>%1 names the table (&quot;the Income list&quot;, &quot;the reminders&quot;).</extracomment>
        <translation>Ein anderes Programm hat die Dateien für %1 geändert, seit dieses Fenster sie gelesen hat. Das Fenster zeigt jetzt den Stand der Dateien; wählen Sie erneut.</translation>
    </message>
</context>
<context>
    <name>kesterly::TodaysReminderWindow</name>
    <message>
        <location filename="../src/reminders/todaysreminderwindow.cpp" line="+13"/>
        <location line="+4"/>
        <source>Today&apos;s Reminder</source>
        <translation>Heutige Erinnerung</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Return to Original Winow</source>
        <extracomment>Goes back to the Reminder window. The English spelling of &quot;Window&quot; is deliberate; translate the meaning.</extracomment>
        <translation>Zurück zum Erinnerungsfenster</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Reminder Reminds you</source>
        <extracomment>Told when a reminder&apos;s time has come; its description shows in this window.</extracomment>
        <translation>Eine Erinnerung ist fällig</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Reminder</source>
        <extracomment>The title of the box that announces a reminder.</extracomment>
        <translation>Erinnerung</translation>
    </message>
</context>
<context>
    <name>kesterly::UpdateWindow</name>
    <message>
        <location filename="../src/help/updatewindow.cpp" line="+20"/>
        <source>Update</source>
        <translation>Aktualisierung</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Check For Update</source>
        <translation>Nach Aktualisierung suchen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Update page</source>
        <translation>Aktualisierungsseite</translation>
    </message>
    <message>
        <location line="+4"/>
        <source> If Update is available then Visit :</source>
        <extracomment>Followed by the home page&apos;s address in the label beside it.</extracomment>
        <translation> Ist eine Aktualisierung verfügbar, besuchen Sie:</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Home page</source>
        <translation>Startseite</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Please be patient While Processing</source>
        <translation>Bitte haben Sie etwas Geduld, während die Anfrage bearbeitet wird</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Patient</source>
        <extracomment>The title of the box that asks the user to wait.</extracomment>
        <translation>Bitte warten</translation>
    </message>
</context>
<context>
    <name>kesterly::WebView</name>
    <message>
        <location filename="../src/framework/webview.cpp" line="+117"/>
        <source>&lt;h3&gt;This page cannot be shown here&lt;/h3&gt;&lt;p&gt;This copy of Kesterly has no web page viewer, so the page&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;&lt;/p&gt;&lt;p&gt;can only be opened in your web browser: click the address.&lt;/p&gt;</source>
        <extracomment>Shown in place of a web page when the program has no web page viewer; %1 is the link&apos;s target and %2 the address it shows. Keep the markup.</extracomment>
        <translation>&lt;h3&gt;Diese Seite kann hier nicht angezeigt werden&lt;/h3&gt;&lt;p&gt;Diese Kesterly-Installation hat keine Webseitenanzeige, daher kann die Seite&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;&lt;/p&gt;&lt;p&gt;nur in Ihrem Webbrowser geöffnet werden: Klicken Sie auf die Adresse.&lt;/p&gt;</translation>
    </message>
</context>
</TS>
