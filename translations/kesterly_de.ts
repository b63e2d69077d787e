<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AccountCreation</name>
    <message>
        <location filename="../src/core/accountcreation.cpp" line="+266"/>
        <source>Please type a name for the account.</source>
        <translation>Bitte geben Sie einen Namen für das Konto ein.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&quot;%1&quot; cannot be used as an account name.</source>
        <translation>&quot;%1&quot; kann nicht als Kontoname verwendet werden.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>An account name cannot begin with &quot;.&quot;: the account folder would be hidden, and Open Account could not show it.</source>
        <translation>Ein Kontoname darf nicht mit &quot;.&quot; beginnen: Der Kontoordner wäre versteckt, und &quot;Konto öffnen&quot; könnte ihn nicht anzeigen.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>An account name cannot contain &quot;%1&quot;: the account folder would be created somewhere else.</source>
        <translation>Ein Kontoname darf kein &quot;%1&quot; enthalten: Der Kontoordner würde an einem anderen Ort angelegt.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>An account name cannot contain control characters.</source>
        <translation>Ein Kontoname darf keine Steuerzeichen enthalten.</translation>
    </message>
    <message>
        <location line="+30"/>
        <source> The account folder &quot;%1&quot; was not created.</source>
        <translation> Der Kontoordner &quot;%1&quot; wurde nicht angelegt.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>An account named &quot;%1&quot; already exists (%2). Nothing was changed.</source>
        <translation>Ein Konto namens &quot;%1&quot; gibt es bereits (%2). Es wurde nichts geändert.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Could not create the folder &quot;%1&quot;: there is a file of that name already. Nothing was changed.</source>
        <translation>Der Ordner &quot;%1&quot; konnte nicht angelegt werden: Es gibt bereits eine Datei dieses Namens. Es wurde nichts geändert.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Could not create the folder &quot;%1&quot;: %2.</source>
        <translation>Der Ordner &quot;%1&quot; konnte nicht angelegt werden: %2.</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Could not create a folder in &quot;%1&quot;: %2.</source>
        <translation>In &quot;%1&quot; konnte kein Ordner angelegt werden: %2.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>An account named &quot;%1&quot; already exists (%2): it appeared while this one was being made. Nothing was changed.</source>
        <translation>Ein Konto namens &quot;%1&quot; gibt es bereits (%2): Es ist entstanden, während dieses angelegt wurde. Es wurde nichts geändert.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Could not put the new account in its place &quot;%1&quot;: %2.</source>
        <translation>Das neue Konto konnte nicht an seinen Platz &quot;%1&quot; gebracht werden: %2.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source> The account folder &quot;%1&quot; was created with all its files, but the system could not confirm that it is safely on the disk.</source>
        <translation> Der Kontoordner &quot;%1&quot; wurde mit allen seinen Dateien angelegt, aber das System konnte nicht bestätigen, dass er sicher auf dem Datenträger steht.</translation>
    </message>
</context>
<context>
    <name>AccountLock</name>
    <message>
        <location filename="../src/core/accountlock.cpp" line="+225"/>
        <source>is a link to another file</source>
        <translation>ist ein Verweis auf eine andere Datei</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>is a folder, not a file</source>
        <translation>ist ein Ordner, keine Datei</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>is not a plain file (a pipe or a device)</source>
        <translation>ist keine gewöhnliche Datei (eine Pipe oder ein Gerät)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The account in &quot;%1&quot; cannot be opened as it is. %2 Kesterly keeps this file while the account is open, to keep a second copy out, and this one is not a lock Kesterly made.</source>
        <translation>Das Konto in &quot;%1&quot; kann so nicht geöffnet werden. %2 Kesterly hält diese Datei, solange das Konto geöffnet ist, damit keine zweite Kopie es öffnet, und diese hier ist keine Sperre, die Kesterly angelegt hat.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Choose OK to remove &quot;%1&quot; and open the account, or Cancel to leave it as it is.</source>
        <translation>Wählen Sie &quot;OK&quot;, um &quot;%1&quot; zu entfernen und das Konto zu öffnen, oder &quot;Abbrechen&quot;, um sie zu lassen, wie sie ist.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>&quot;%1&quot; %2.</source>
        <translation>&quot;%1&quot; %2.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The account in &quot;%1&quot; is being opened in another copy of Kesterly, which holds the file &quot;%2&quot;. An account can be open in one copy at a time, so that neither copy writes over what the other recorded. Close it there, then open it here.</source>
        <translation>Das Konto in &quot;%1&quot; wird gerade in einer anderen Kopie von Kesterly geöffnet, die die Datei &quot;%2&quot; hält. Ein Konto kann immer nur in einer Kopie geöffnet sein, damit keine Kopie überschreibt, was die andere gebucht hat. Schließen Sie es dort und öffnen Sie es dann hier.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The account in &quot;%1&quot; is open in another copy of Kesterly (process %2 on the computer &quot;%3&quot;), since %4. An account can be open in one copy at a time, so that neither copy writes over what the other recorded. Close it there, then open it here.</source>
        <translation>Das Konto in &quot;%1&quot; ist seit %4 in einer anderen Kopie von Kesterly geöffnet (Prozess %2 auf dem Computer &quot;%3&quot;). Ein Konto kann immer nur in einer Kopie geöffnet sein, damit keine Kopie überschreibt, was die andere gebucht hat. Schließen Sie es dort und öffnen Sie es dann hier.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>The account in &quot;%1&quot; has been open in Kesterly on the computer &quot;%2&quot; since %3. An account can be open in one copy at a time, so that neither copy writes over what the other recorded.</source>
        <translation>Das Konto in &quot;%1&quot; ist seit %3 in Kesterly auf dem Computer &quot;%2&quot; geöffnet. Ein Konto kann immer nur in einer Kopie geöffnet sein, damit keine Kopie überschreibt, was die andere gebucht hat.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>If Kesterly is no longer running on &quot;%1&quot; (that computer was switched off or the program ended without closing the account), choose OK to open the account here. Otherwise choose Cancel, and close it there first.</source>
        <translation>Wenn Kesterly auf &quot;%1&quot; nicht mehr läuft (der Computer wurde ausgeschaltet oder das Programm wurde beendet, ohne das Konto zu schließen), wählen Sie &quot;OK&quot;, um das Konto hier zu öffnen. Andernfalls wählen Sie &quot;Abbrechen&quot; und schließen es zuerst dort.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Kesterly could not mark the account in &quot;%1&quot; as open (the file &quot;%2&quot; could not be made there), so another copy of Kesterly could open it at the same time. Use it in this copy only.</source>
        <translation>Kesterly konnte das Konto in &quot;%1&quot; nicht als geöffnet kennzeichnen (die Datei &quot;%2&quot; konnte dort nicht angelegt werden), daher könnte eine andere Kopie von Kesterly es gleichzeitig öffnen. Verwenden Sie es nur in dieser Kopie.</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>&quot;%1&quot; holds %2 bytes, more than the %3 bytes of a lock Kesterly makes.</source>
        <translation>&quot;%1&quot; enthält %2 Byte, mehr als die %3 Byte einer Sperre, die Kesterly anlegt.</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>&quot;%1&quot; could not be read: %2.</source>
        <translation>&quot;%1&quot; konnte nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&quot;%1&quot; holds more than the %2 bytes of a lock Kesterly makes.</source>
        <translation>&quot;%1&quot; enthält mehr als die %2 Byte einer Sperre, die Kesterly anlegt.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>&quot;%1&quot; does not hold what Kesterly writes there.</source>
        <translation>&quot;%1&quot; enthält nicht, was Kesterly dort hineinschreibt.</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Kesterly could not write what it is into &quot;%1&quot; (%2), so a copy of Kesterly on another computer could open the account in &quot;%3&quot; at the same time. Use it in this copy only.</source>
        <translation>Kesterly konnte seine Kennung nicht in &quot;%1&quot; schreiben (%2), daher könnte eine Kopie von Kesterly auf einem anderen Computer das Konto in &quot;%3&quot; gleichzeitig öffnen. Verwenden Sie es nur in dieser Kopie.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Kesterly could not look at &quot;%1&quot;: another program replaced it again and again meanwhile. Try again in a moment.</source>
        <translation>Kesterly konnte &quot;%1&quot; nicht prüfen: Ein anderes Programm hat die Datei währenddessen immer wieder ersetzt. Versuchen Sie es gleich noch einmal.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Could not remove &quot;%1&quot;: %2. Remove it yourself, then open the account again.</source>
        <translation>&quot;%1&quot; konnte nicht entfernt werden: %2. Entfernen Sie die Datei selbst und öffnen Sie das Konto dann erneut.</translation>
    </message>
</context>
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
    <name>EntryForm</name>
    <message>
        <location filename="../src/ledger/entryform.cpp" line="+27"/>
        <source>Entry Form</source>
        <translation>Buchungsformular</translation>
    </message>
    <message>
        <location line="+193"/>
        <source>Income</source>
        <translation>Einnahmen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Expense</source>
        <translation>Ausgaben</translation>
    </message>
    <message>
        <location line="+7"/>
        <source> It is the first line of &quot;%1&quot;: correct the first line of %2 to the balance the account holds, then submit the entry again. The entry was not recorded.</source>
        <translation> Er steht in der ersten Zeile von &quot;%1&quot;: Berichtigen Sie die erste Zeile von %2 auf den Kontostand des Kontos und buchen Sie den Eintrag dann erneut. Der Eintrag wurde nicht gebucht.</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>The %1 list already holds %2 entries, the most it can hold. The entry was not recorded.</source>
        <translation>Die Liste &quot;%1&quot; enthält bereits %2 Einträge, so viele, wie sie höchstens fassen kann. Der Eintrag wurde nicht gebucht.</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>
The entry was not recorded.</source>
        <translation>
Der Eintrag wurde nicht gebucht.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>
The entry was recorded.</source>
        <translation>
Der Eintrag wurde gebucht.</translation>
    </message>
</context>
<context>
    <name>EntryImport</name>
    <message>
        <location filename="../src/core/importplan.cpp" line="+68"/>
        <source>The %1 list cannot be written, because a file of it could not be read:
%2</source>
        <translation>Die Liste &quot;%1&quot; kann nicht geschrieben werden, weil eine ihrer Dateien nicht gelesen werden konnte:
%2</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>The balance &quot;%1&quot; in &quot;%2&quot; can be read as two different numbers under the regional settings the account was used with. Open the Entry Form once and say which one it is; then import again.</source>
        <translation>Der Kontostand &quot;%1&quot; in &quot;%2&quot; kann unter den Regionaleinstellungen, mit denen das Konto verwendet wurde, als zwei verschiedene Zahlen gelesen werden. Öffnen Sie einmal das Buchungsformular und geben Sie an, welche gemeint ist; importieren Sie dann erneut.</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+120"/>
        <source>Income</source>
        <translation>Einnahmen</translation>
    </message>
    <message>
        <location line="-119"/>
        <location line="+121"/>
        <source>Expense</source>
        <translation>Ausgaben</translation>
    </message>
    <message>
        <location line="-70"/>
        <source>The row on line %1 cannot be recorded: %2</source>
        <translation>Die Zeile %1 kann nicht gebucht werden: %2</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>The %1 list holds %2 entries, and the import would add %3: %4 in all, more than the %5 a list can hold.</source>
        <translation>Die Liste &quot;%1&quot; enthält %2 Einträge, und der Import würde %3 hinzufügen: insgesamt %4, mehr als die %5, die eine Liste fassen kann.</translation>
    </message>
</context>
<context>
    <name>ExpenseWindow</name>
    <message>
        <location filename="../src/ledger/expensewindow.cpp" line="+12"/>
        <source>Expense</source>
        <translation>Ausgaben</translation>
    </message>
</context>
<context>
    <name>ImportCsv</name>
    <message>
        <location filename="../src/core/importcsv.cpp" line="+376"/>
        <source>Column %1</source>
        <translation>Spalte %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 (column %2)</source>
        <translation>%1 (Spalte %2)</translation>
    </message>
</context>
<context>
    <name>ImportFile</name>
    <message>
        <location filename="../src/core/importfile.cpp" line="+166"/>
        <source>CSV exported by Kesterly</source>
        <translation>CSV, von Kesterly exportiert</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>&quot;%1&quot; is empty, so there is nothing to import from it.</source>
        <translation>&quot;%1&quot; ist leer, daher gibt es daraus nichts zu importieren.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&quot;%1&quot; holds no text (it may be a picture or another program&apos;s own file), so nothing can be imported from it. Kesterly imports CSV files as banks write them and QIF files.</source>
        <translation>&quot;%1&quot; enthält keinen Text (es kann ein Bild oder eine eigene Datei eines anderen Programms sein), daher kann nichts daraus importiert werden. Kesterly importiert CSV-Dateien, wie Banken sie schreiben, und QIF-Dateien.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>&quot;%1&quot; is a QIF file, but it holds no transactions of a bank, card, cash or asset account, so there is nothing to import from it.</source>
        <translation>&quot;%1&quot; ist eine QIF-Datei, enthält aber keine Buchungen eines Bank-, Karten-, Bargeld- oder Anlagekontos, daher gibt es daraus nichts zu importieren.</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>&quot;%1&quot; is neither a CSV file with a column of dates and one of amounts nor a QIF file, so nothing can be imported from it.</source>
        <translation>&quot;%1&quot; ist weder eine CSV-Datei mit einer Spalte für Datumsangaben und einer für Beträge noch eine QIF-Datei, daher kann nichts daraus importiert werden.</translation>
    </message>
    <message>
        <location line="+30"/>
        <location line="+12"/>
        <source>Could not read &quot;%1&quot;: %2.</source>
        <translation>&quot;%1&quot; konnte nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>&quot;%1&quot; holds %2 bytes, more than the %3 bytes Kesterly reads from a file; no statement is that large, so it is not imported.</source>
        <translation>&quot;%1&quot; enthält %2 Byte, mehr als die %3 Byte, die Kesterly aus einer Datei liest; kein Kontoauszug ist so groß, daher wird die Datei nicht importiert.</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>it has no date</source>
        <translation>sie hat kein Datum</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the date &quot;%1&quot; does not read as %2</source>
        <translation>das Datum &quot;%1&quot; lässt sich nicht als %2 lesen</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+70"/>
        <source>it has no amount</source>
        <translation>sie hat keinen Betrag</translation>
    </message>
    <message>
        <location line="-69"/>
        <source>the amount &quot;%1&quot; does not read with &quot;%2&quot; as the decimal separator</source>
        <translation>der Betrag &quot;%1&quot; lässt sich mit &quot;%2&quot; als Dezimaltrennzeichen nicht lesen</translation>
    </message>
    <message>
        <location filename="../src/core/importvalues.cpp" line="+199"/>
        <source>day-month-year</source>
        <translation>Tag-Monat-Jahr</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>month-day-year</source>
        <translation>Monat-Tag-Jahr</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>year-month-day</source>
        <translation>Jahr-Monat-Tag</translation>
    </message>
</context>
<context>
    <name>IncomeWindow</name>
    <message>
        <location filename="../src/ledger/incomewindow.cpp" line="+11"/>
        <source>Income</source>
        <translation>Einnahmen</translation>
    </message>
</context>
<context>
    <name>LedgerHistory</name>
    <message>
        <location filename="../src/core/ledgerhistory.cpp" line="+271"/>
        <source>1 entry</source>
        <translation>1 Eintrag</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 entries</source>
        <translation>%1 Einträge</translation>
    </message>
    <message>
        <location line="+175"/>
        <source>month</source>
        <extracomment>The time of one bar pair, after &quot;per&quot; (in &quot;Income and Expense per %1&quot; too)</extracomment>
        <translation>Monat</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 years</source>
        <translation>%1 Jahre</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>is</source>
        <extracomment>The verb after &quot;1 entry&quot; / &quot;%1 entries&quot; in the chart&apos;s notes</extracomment>
        <translation>ist</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>are</source>
        <translation>sind</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>There are no entries to show.</source>
        <translation>Es gibt keine Einträge zum Anzeigen.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 without a readable date %2 not shown</source>
        <translation>%1 ohne lesbares Datum %2 nicht dargestellt</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 without a readable amount %2 not counted in the bars</source>
        <translation>%1 ohne lesbaren Betrag %2 in den Balken nicht mitgezählt</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 without a readable balance %2 not on the balance line</source>
        <translation>%1 ohne lesbaren Kontostand %2 nicht auf der Kontostandslinie</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 %2 out of date order: the line shows the balances as they were recorded.</source>
        <translation>%1 %2 nicht in Datumsfolge: Die Linie zeigt die Salden in der Reihenfolge, in der sie gebucht wurden.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The balance file could not be read as a number: today&apos;s balance is not shown.</source>
        <translation>Die Kontostandsdatei konnte nicht als Zahl gelesen werden: Der heutige Kontostand wird nicht angezeigt.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The entries span %1 years: income and expense are shown per %2.</source>
        <translation>Die Einträge erstrecken sich über %1 Jahre: Einnahmen und Ausgaben werden je %2 dargestellt.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The last point is today&apos;s balance, %1; the last entry recorded left %2 (entries were removed, or the balance was changed).</source>
        <translation>Der letzte Punkt ist der heutige Kontostand, %1; nach dem zuletzt gebuchten Eintrag betrug er %2 (Einträge wurden entfernt oder der Kontostand wurde geändert).</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Income and expense per %1</source>
        <extracomment>The bar chart&apos;s name for screen readers; %1 is &quot;month&quot;, &quot;year&quot; or &quot;%1 years&quot;</extracomment>
        <translation>Einnahmen und Ausgaben pro %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Income and Expense per %1</source>
        <translation>Einnahmen und Ausgaben pro %1</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>No balance to show.</source>
        <translation>Kein Kontostand zum Anzeigen.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Balance from %1 to %2: %3 on the first day, %4 on the last, lowest %5, highest %6.</source>
        <translation>Kontostand vom %1 bis %2: %3 am ersten Tag, %4 am letzten, niedrigster %5, höchster %6.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>No months to show.</source>
        <translation>Keine Monate zum Anzeigen.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1: income %2, expense %3.</source>
        <translation>%1: Einnahmen %2, Ausgaben %3.</translation>
    </message>
</context>
<context>
    <name>LedgerListWindow</name>
    <message>
        <location filename="../src/ledger/ledgerlistwindow.cpp" line="+22"/>
        <source>%1 dates</source>
        <translation>%1: Datumsangaben</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 descriptions</source>
        <translation>%1: Beschreibungen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 amounts</source>
        <translation>%1: Beträge</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 balances</source>
        <translation>%1: Salden</translation>
    </message>
</context>
<context>
    <name>LedgerMath</name>
    <message>
        <location filename="../src/core/ledgermath.cpp" line="+15"/>
        <source>The amount &quot;%1&quot; is not a number. Type the amount in digits, for example %2. The entry was not recorded.</source>
        <translation>Der Betrag &quot;%1&quot; ist keine Zahl. Geben Sie den Betrag in Ziffern ein, zum Beispiel %2. Der Eintrag wurde nicht gebucht.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The balance &quot;%1&quot; is not a number, so no entry can be counted from it.</source>
        <translation>Der Kontostand &quot;%1&quot; ist keine Zahl, daher kann kein Eintrag damit verrechnet werden.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The balance &quot;%1&quot; cannot be counted with: as a number it lies beyond the largest a balance can hold.</source>
        <translation>Mit dem Kontostand &quot;%1&quot; kann nicht gerechnet werden: Als Zahl liegt er jenseits des größten Werts, den ein Kontostand fassen kann.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The balance after this entry would be too large to hold. The entry was not recorded.</source>
        <translation>Der Kontostand nach diesem Eintrag wäre zu groß. Der Eintrag wurde nicht gebucht.</translation>
    </message>
</context>
<context>
    <name>ListExport</name>
    <message>
        <location filename="../src/ledger/listexport.cpp" line="+28"/>
        <source>Income</source>
        <translation>Einnahmen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Expense</source>
        <translation>Ausgaben</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Amount</source>
        <translation>Betrag</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Balance</source>
        <translation>Saldo</translation>
    </message>
</context>
<context>
    <name>ListFile</name>
    <message>
        <location filename="../src/core/accounttable.cpp" line="+23"/>
        <source>&quot;%1&quot; is a link to a folder elsewhere, and Kesterly reads and writes only the account&apos;s own files.</source>
        <translation>&quot;%1&quot; ist ein Verweis auf einen Ordner an anderer Stelle, und Kesterly liest und schreibt nur die eigenen Dateien des Kontos.</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Could not read &quot;%1&quot; whole: it holds more than %2 lines, the most rows a list can hold, so only its first %2 are read.</source>
        <translation>&quot;%1&quot; konnte nicht vollständig gelesen werden: Die Datei enthält mehr als %2 Zeilen, so viele, wie eine Liste höchstens fassen kann, daher werden nur ihre ersten %2 gelesen.</translation>
    </message>
    <message>
        <location filename="../src/core/listfile.cpp" line="+123"/>
        <location line="+10"/>
        <source>Could not open &quot;%1&quot; to add to it: %2.</source>
        <translation>&quot;%1&quot; konnte nicht zum Ergänzen geöffnet werden: %2.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Could not write to &quot;%1&quot;: %2.</source>
        <translation>In &quot;%1&quot; konnte nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>the account folder &quot;%1&quot; could not be looked at to make sure that this is none of its files: %2</source>
        <translation>der Kontoordner &quot;%1&quot; konnte nicht geprüft werden, um sicherzustellen, dass dies keine seiner Dateien ist: %2</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>it is the account&apos;s own &quot;%1&quot; under another name, and the account&apos;s files are never written over</source>
        <translation>sie ist die kontoeigene Datei &quot;%1&quot; unter einem anderen Namen, und die Dateien des Kontos werden nie überschrieben</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>it is a link to another file, and Kesterly does not replace links; choose the file it points to, or another name</source>
        <translation>sie ist ein Verweis auf eine andere Datei, und Kesterly ersetzt keine Verweise; wählen Sie die Datei, auf die er zeigt, oder einen anderen Namen</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+34"/>
        <location filename="../src/core/plainfile.cpp" line="+38"/>
        <source>it is a folder, not a file</source>
        <translation>es ist ein Ordner, keine Datei</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>Could not write &quot;%1&quot;: %2. Nothing was written.</source>
        <translation>&quot;%1&quot; konnte nicht geschrieben werden: %2. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>&quot;%1&quot; was written, but its folder could not be written to the disk: %2. The file may be lost if the computer stops now.</source>
        <translation>&quot;%1&quot; wurde geschrieben, aber ihr Ordner konnte nicht auf den Datenträger geschrieben werden: %2. Die Datei kann verloren gehen, wenn der Computer jetzt stehen bleibt.</translation>
    </message>
    <message>
        <location line="+11"/>
        <location filename="../src/core/plainfile.cpp" line="+166"/>
        <source>Could not read &quot;%1&quot;: %2.</source>
        <translation>&quot;%1&quot; konnte nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>it holds %1 MB, more than the %2 MB an account list can hold, so it is not read</source>
        <translation>sie enthält %1 MB, mehr als die %2 MB, die eine Kontoliste fassen kann, daher wird sie nicht gelesen</translation>
    </message>
    <message>
        <location line="+104"/>
        <source>&quot;%1&quot; holds no value.</source>
        <translation>&quot;%1&quot; enthält keinen Wert.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Could not write the folder &quot;%1&quot; to the disk: %2.</source>
        <translation>Der Ordner &quot;%1&quot; konnte nicht auf den Datenträger geschrieben werden: %2.</translation>
    </message>
    <message>
        <location filename="../src/core/listtext.cpp" line="+287"/>
        <source>Could not write &quot;%1&quot;: the text &quot;%2&quot; holds a line break, which would split it into two lines. Nothing was written.</source>
        <translation>&quot;%1&quot; konnte nicht geschrieben werden: Der Text &quot;%2&quot; enthält einen Zeilenumbruch, der ihn in zwei Zeilen teilen würde. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <location filename="../src/core/plainfile.cpp" line="-170"/>
        <source>it is a link to another file, and Kesterly reads and writes only the account&apos;s own files</source>
        <translation>sie ist ein Verweis auf eine andere Datei, und Kesterly liest und schreibt nur die eigenen Dateien des Kontos</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>it is not a plain file</source>
        <translation>sie ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>it belongs to another user of this computer, and Kesterly changes only files of the user it runs as</source>
        <translation>sie gehört einem anderen Benutzer dieses Computers, und Kesterly ändert nur Dateien des Benutzers, unter dem es läuft</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>it is set read-only; allow changes to it to save here</source>
        <translation>sie ist schreibgeschützt; erlauben Sie Änderungen an ihr, um hier zu speichern</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>it holds %1 bytes, more than the %2 bytes a file of its kind can hold, so it is not one Kesterly wrote</source>
        <translation>sie enthält %1 Byte, mehr als die %2 Byte, die eine Datei ihrer Art fassen kann, daher stammt sie nicht von Kesterly</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Could not write &quot;%1&quot;: %2. The file keeps what it held before.</source>
        <translation>&quot;%1&quot; konnte nicht geschrieben werden: %2. Die Datei behält ihren bisherigen Inhalt.</translation>
    </message>
    <message>
        <location filename="../src/core/savejournal.cpp" line="+34"/>
        <source>the journal is not one Kesterly wrote</source>
        <translation>das Journal stammt nicht von Kesterly</translation>
    </message>
    <message>
        <location line="+109"/>
        <source>the journal names a file &quot;%1&quot; that is not one of the account&apos;s</source>
        <translation>das Journal nennt eine Datei &quot;%1&quot;, die nicht zum Konto gehört</translation>
    </message>
    <message>
        <location line="+158"/>
        <source>Could not open the folder &quot;%1&quot;: %2.</source>
        <translation>Der Ordner &quot;%1&quot; konnte nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Could not finish an earlier save in &quot;%1&quot;: %2. Its journal &quot;%3&quot; is left as it is.</source>
        <translation>Ein früheres Speichern in &quot;%1&quot; konnte nicht abgeschlossen werden: %2. Sein Journal &quot;%3&quot; bleibt, wie es ist.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Could not finish an earlier save of &quot;%1&quot;: %2.</source>
        <translation>Ein früheres Speichern von &quot;%1&quot; konnte nicht abgeschlossen werden: %2.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Could not finish an earlier save in &quot;%1&quot;: %2.</source>
        <translation>Ein früheres Speichern in &quot;%1&quot; konnte nicht abgeschlossen werden: %2.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Kesterly was interrupted while saving a change in &quot;%1&quot;, and another program has written to %2 since. Kesterly left what that program wrote as it is; the change that was interrupted may need checking in its list.</source>
        <translation>Kesterly wurde beim Speichern einer Änderung in &quot;%1&quot; unterbrochen, und ein anderes Programm hat seitdem in %2 geschrieben. Kesterly hat gelassen, was dieses Programm geschrieben hat; die unterbrochene Änderung muss vielleicht in ihrer Liste überprüft werden.</translation>
    </message>
    <message>
        <location filename="../src/core/savetarget.cpp" line="+49"/>
        <source>Another program has changed &quot;%1&quot; since Kesterly read it, so nothing was written.</source>
        <translation>Ein anderes Programm hat &quot;%1&quot; geändert, seit Kesterly die Datei gelesen hat, daher wurde nichts geschrieben.</translation>
    </message>
    <message>
        <location filename="../src/core/saveunit.cpp" line="+231"/>
        <source>Another program added to %1 just after Kesterly did, so the new line stays there but is in no other file of its list. Check the list.</source>
        <translation>Ein anderes Programm hat direkt nach Kesterly etwas an %1 angefügt, daher bleibt die neue Zeile dort, steht aber in keiner anderen Datei ihrer Liste. Überprüfen Sie die Liste.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source> Kesterly could not yet put back what it had begun to write (%1); the files are put back as they were the next time the list is read.</source>
        <translation> Kesterly konnte noch nicht zurücknehmen, was es zu schreiben begonnen hatte (%1); die Dateien werden beim nächsten Lesen der Liste wiederhergestellt.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>the journal (%1)</source>
        <translation>dem Journal (%1)</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>The change is saved, but finishing it reported a problem with %1. Kesterly finishes it the next time the list is read; the change need not be made again.</source>
        <translation>Die Änderung ist gespeichert, aber beim Abschließen gab es ein Problem mit %1. Kesterly schließt sie beim nächsten Lesen der Liste ab; die Änderung muss nicht erneut vorgenommen werden.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The change is saved, but another program replaced %1 at the same moment, and Kesterly left what that program wrote as it is. Check the list.</source>
        <translation>Die Änderung ist gespeichert, aber ein anderes Programm hat im selben Moment %1 ersetzt, und Kesterly hat gelassen, was dieses Programm geschrieben hat. Überprüfen Sie die Liste.</translation>
    </message>
    <message>
        <location line="+30"/>
        <source> Nothing of the new change was saved; make it again once the list has been checked.</source>
        <translation> Von der neuen Änderung wurde nichts gespeichert; nehmen Sie sie erneut vor, sobald die Liste überprüft ist.</translation>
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
    <name>kesterly::BalanceWindow</name>
    <message>
        <location filename="../src/ledger/balancewindow.cpp" line="+16"/>
        <source>Balance</source>
        <translation>Kontostand</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Your Balance :</source>
        <translation>Ihr Kontostand :</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Your Balance</source>
        <translation>Ihr Kontostand</translation>
    </message>
</context>
<context>
    <name>kesterly::ChartWindow</name>
    <message>
        <location filename="../src/ledger/chartwindow.cpp" line="+40"/>
        <source>the %1 list</source>
        <translation>die Liste &quot;%1&quot;</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Chart</source>
        <translation>Diagramm</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+131"/>
        <source>Income</source>
        <translation>Einnahmen</translation>
    </message>
    <message>
        <location line="-130"/>
        <location line="+130"/>
        <source>Expense</source>
        <translation>Ausgaben</translation>
    </message>
    <message>
        <location line="-126"/>
        <source>Balance over time</source>
        <translation>Kontostand im Zeitverlauf</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Income and expense per month</source>
        <translation>Einnahmen und Ausgaben pro Monat</translation>
    </message>
    <message>
        <location line="+112"/>
        <source>Balance</source>
        <extracomment>The balance chart&apos;s title, and its line&apos;s name in the legend</extracomment>
        <translation>Kontostand</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Today&apos;s balance</source>
        <translation>Heutiger Kontostand</translation>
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
        <translation>Buchungsformular</translation>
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
        <location filename="../src/ledger/entryform.cpp" line="-260"/>
        <source>Date :</source>
        <translation>Datum :</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Description :</source>
        <translation>Beschreibung :</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Amount :</source>
        <translation>Betrag :</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Income</source>
        <translation>Einnahme</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Expense</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Submit</source>
        <translation>Buchen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Your Balance</source>
        <translation>Ihr Kontostand</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your Balance :</source>
        <translation>Ihr Kontostand :</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Save to File</source>
        <translation>In Datei speichern</translation>
    </message>
    <message>
        <location line="+44"/>
        <source> The balance starts empty.</source>
        <translation> Der Kontostand beginnt leer.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> No entry can be recorded and the file is left as it is. Put the file right, then close this form and open it again.</source>
        <translation> Es kann kein Eintrag gebucht werden, und die Datei bleibt, wie sie ist. Berichtigen Sie die Datei, schließen Sie dann dieses Formular und öffnen Sie es erneut.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&quot;%1&quot; holds no balance. The balance starts empty.</source>
        <translation>&quot;%1&quot; enthält keinen Kontostand. Der Kontostand beginnt leer.</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>The balance &quot;%1&quot; in &quot;%2&quot; can be read as two different numbers, and none was chosen.</source>
        <translation>Der Kontostand &quot;%1&quot; in &quot;%2&quot; kann als zwei verschiedene Zahlen gelesen werden, und keine wurde gewählt.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>The balance in &quot;%1&quot; is &quot;%2&quot;. The account has been used under different regional settings, which read this text as two different numbers:

Yes: %3 (the &quot;%4&quot; is a decimal separator)
No: %5 (the &quot;%4&quot; separates thousands)

Which one is the balance? The answer is kept with the account. Cancel leaves the file as it is, and no entry can be recorded until this form is opened again.</source>
        <translation>Der Kontostand in &quot;%1&quot; lautet &quot;%2&quot;. Das Konto wurde unter verschiedenen Regionaleinstellungen verwendet, die diesen Text als zwei verschiedene Zahlen lesen:

Ja: %3 (das &quot;%4&quot; ist ein Dezimaltrennzeichen)
Nein: %5 (das &quot;%4&quot; trennt die Tausender)

Welche Zahl ist der Saldo? Die Antwort wird beim Konto gespeichert. &quot;Abbrechen&quot; lässt die Datei, wie sie ist, und bis dieses Formular erneut geöffnet wird, kann kein Eintrag gebucht werden.</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>No account is open, so the entry cannot be recorded. Open an account first.</source>
        <translation>Es ist kein Konto geöffnet, daher kann der Eintrag nicht gebucht werden. Öffnen Sie zuerst ein Konto.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The balance could not be read when this form opened, so no entry can be recorded against it:
%1</source>
        <translation>Der Kontostand konnte beim Öffnen dieses Formulars nicht gelesen werden, daher kann kein Eintrag darauf gebucht werden:
%1</translation>
    </message>
    <message>
        <location line="+96"/>
        <source>This form holds the balance of the account in &quot;%1&quot;, but the %2 window holds the account in &quot;%3&quot;. Close both windows and open them again. The entry was not recorded.</source>
        <translation>Dieses Formular zeigt den Kontostand des Kontos in &quot;%1&quot;, das Fenster &quot;%2&quot; aber das Konto in &quot;%3&quot;. Schließen Sie beide Fenster und öffnen Sie sie erneut. Der Eintrag wurde nicht gebucht.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>No account is open, so the balance cannot be saved. Open an account first.</source>
        <translation>Es ist kein Konto geöffnet, daher kann der Kontostand nicht gespeichert werden. Öffnen Sie zuerst ein Konto.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The balance file could not be read when this form opened, so it is left as it is:
%1</source>
        <translation>Die Kontostandsdatei konnte beim Öffnen dieses Formulars nicht gelesen werden, daher bleibt sie, wie sie ist:
%1</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>

Choose Retry to try again, or Discard to leave the file as it is.</source>
        <translation>

Wählen Sie &quot;Wiederholen&quot;, um es erneut zu versuchen, oder &quot;Verwerfen&quot;, um die Datei zu lassen, wie sie ist.</translation>
    </message>
</context>
<context>
    <name>kesterly::EntryImport</name>
    <message>
        <location filename="../src/ledger/entryimport.cpp" line="+33"/>
        <source>No account is open. Open an account with Account, Open Account, then import entries into it.</source>
        <translation>Es ist kein Konto geöffnet. Öffnen Sie ein Konto mit &quot;Konto&quot;, &quot;Konto öffnen&quot; und importieren Sie dann Einträge hinein.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Import Entries</source>
        <translation>Einträge importieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Statements and lists (*.csv *.CSV *.qif *.QIF *.txt *.TXT *.tsv);;All files (*)</source>
        <translation>Kontoauszüge und Listen (*.csv *.CSV *.qif *.QIF *.txt *.TXT *.tsv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>
Nothing was imported.</source>
        <translation>
Es wurde nichts importiert.</translation>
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
    <name>kesterly::ImportWindow</name>
    <message>
        <location filename="../src/ledger/importwindow.cpp" line="+55"/>
        <source>Income</source>
        <translation>Einnahmen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Expense</source>
        <translation>Ausgaben</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>duplicate, imported</source>
        <translation>doppelt, importiert</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>duplicate, left out</source>
        <translation>doppelt, ausgelassen</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Amount</source>
        <translation>Betrag</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Balance</source>
        <translation>Kontostand</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Note</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <location line="+11"/>
        <source> (guessed)</source>
        <translation> (vermutet)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Semicolon</source>
        <translation>Semikolon</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tab</source>
        <translation>Tabulator</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Comma</source>
        <translation>Komma</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>File :</source>
        <translation>Datei :</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Delimiter :</source>
        <translation>Trennzeichen :</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Date column :</source>
        <translation>Datumsspalte :</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Date order :</source>
        <translation>Datumsfolge :</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Decimal separator :</source>
        <translation>Dezimaltrennzeichen :</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Rows go to :</source>
        <translation>Zeilen gehen nach :</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Amount column :</source>
        <translation>Betragsspalte :</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Money out column :</source>
        <translation>Spalte Abgänge :</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Money in column :</source>
        <translation>Spalte Zugänge :</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Description :</source>
        <translation>Beschreibung :</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Description columns</source>
        <translation>Beschreibungsspalten</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Import duplicates too</source>
        <translation>Duplikate auch importieren</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Rows to import</source>
        <translation>Zu importierende Zeilen</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Columns of the rows</source>
        <translation>Spalten der Zeilen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Rows that cannot be read :</source>
        <translation>Nicht lesbare Zeilen :</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Rows that cannot be read</source>
        <translation>Nicht lesbare Zeilen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+119"/>
        <source>Day-month-year</source>
        <translation>Tag-Monat-Jahr</translation>
    </message>
    <message>
        <location line="-119"/>
        <location line="+120"/>
        <source>Month-day-year</source>
        <translation>Monat-Tag-Jahr</translation>
    </message>
    <message>
        <location line="-119"/>
        <location line="+120"/>
        <source>Year-month-day</source>
        <translation>Jahr-Monat-Tag</translation>
    </message>
    <message>
        <location line="-119"/>
        <location line="+128"/>
        <source>Income or Expense by the sign</source>
        <translation>Einnahmen oder Ausgaben nach Vorzeichen</translation>
    </message>
    <message>
        <location line="-127"/>
        <location line="+128"/>
        <source>All to Income</source>
        <translation>Alle zu Einnahmen</translation>
    </message>
    <message>
        <location line="-128"/>
        <location line="+129"/>
        <source>All to Expense</source>
        <translation>Alle zu Ausgaben</translation>
    </message>
    <message>
        <location line="-127"/>
        <location line="+120"/>
        <source>Point (1,234.56)</source>
        <translation>Punkt (1,234.56)</translation>
    </message>
    <message>
        <location line="-120"/>
        <location line="+122"/>
        <source>Comma (1.234,56)</source>
        <translation>Komma (1.234,56)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Payee and memo</source>
        <translation>Empfänger und Notiz</translation>
    </message>
    <message>
        <location line="+82"/>
        <source>Line %1 of %2: %3</source>
        <translation>Zeile %1 von %2: %3</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Choose the date column and an amount column of %1.</source>
        <translation>Wählen Sie die Datumsspalte und eine Betragsspalte von %1.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 rows to import: %2 to Income, %3 to Expense.</source>
        <translation>Zu importierende Zeilen: %1, davon %2 zu Einnahmen, %3 zu Ausgaben.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 duplicates of entries the account holds are imported too.</source>
        <translation>Duplikate von Einträgen, die das Konto enthält: %1, sie werden mitimportiert.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 duplicates of entries the account holds are left out.</source>
        <translation>Duplikate von Einträgen, die das Konto enthält: %1, sie werden ausgelassen.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 rows cannot be read and are left out.</source>
        <translation>Nicht lesbare Zeilen: %1, sie werden ausgelassen.</translation>
    </message>
    <message>
        <location line="+33"/>
        <location line="+41"/>
        <source>
Nothing was imported.</source>
        <translation>
Es wurde nichts importiert.</translation>
    </message>
    <message>
        <location line="-36"/>
        <source> Nothing was imported.</source>
        <translation> Es wurde nichts importiert.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>There is no row to import: %1 Nothing was imported.</source>
        <translation>Es gibt keine Zeile zu importieren: %1 Es wurde nichts importiert.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Another program changed the account&apos;s files after this preview was made, so nothing was imported. The preview now shows the rows against what the account holds; choose Import again.</source>
        <translation>Ein anderes Programm hat die Dateien des Kontos geändert, nachdem diese Vorschau erstellt wurde, daher wurde nichts importiert. Die Vorschau zeigt die Zeilen jetzt gemessen an dem, was das Konto enthält; wählen Sie erneut &quot;Importieren&quot;.</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>%1 rows were imported: %2 to the Income list and %3 to the Expense list.</source>
        <translation>Importierte Zeilen: %1, davon %2 in die Liste &quot;Einnahmen&quot; und %3 in die Liste &quot;Ausgaben&quot;.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source> %1 duplicates of entries the account held were left out.</source>
        <translation> Ausgelassene Duplikate von Einträgen des Kontos: %1.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source> %1 rows could not be read and were left out.</source>
        <translation> Nicht lesbare und daher ausgelassene Zeilen: %1.</translation>
    </message>
    <message>
        <location filename="../src/ledger/importwindow.h" line="+36"/>
        <source>Import Entries</source>
        <translation>Einträge importieren</translation>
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
        <location filename="../src/ledger/ledgerlistwindow.cpp" line="+9"/>
        <source>the %1 list</source>
        <translation>die Liste &quot;%1&quot;</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Remove Selected</source>
        <translation>Auswahl entfernen</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>empty row</source>
        <translation>leere Zeile</translation>
    </message>
    <message>
        <location line="+66"/>
        <source> The entry was not removed.</source>
        <translation> Der Eintrag wurde nicht entfernt.</translation>
    </message>
</context>
<context>
    <name>kesterly::ListExport</name>
    <message>
        <location filename="../src/ledger/listexport.cpp" line="+47"/>
        <source>No account is open. Open an account with Account, Open Account, then export its lists.</source>
        <translation>Es ist kein Konto geöffnet. Öffnen Sie ein Konto mit &quot;Konto&quot;, &quot;Konto öffnen&quot; und exportieren Sie dann seine Listen.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Export the %1 List</source>
        <translation>Liste &quot;%1&quot; exportieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The %1 list was just exported to &quot;%2&quot;. Choose another file for the %3 list.</source>
        <translation>Die Liste &quot;%1&quot; wurde gerade nach &quot;%2&quot; exportiert. Wählen Sie eine andere Datei für die Liste &quot;%3&quot;.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&quot;%1&quot; is one of the account&apos;s own files, which the program reads. Choose another file for the %2 list.</source>
        <translation>&quot;%1&quot; ist eine der eigenen Dateien des Kontos, die das Programm liest. Wählen Sie eine andere Datei für die Liste &quot;%2&quot;.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>&quot;%1&quot; cannot be written: %2. Choose another file for the %3 list.</source>
        <translation>&quot;%1&quot; kann nicht geschrieben werden: %2. Wählen Sie eine andere Datei für die Liste &quot;%3&quot;.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&quot;%1&quot; already exists.
Do you want to replace it?</source>
        <translation>&quot;%1&quot; ist bereits vorhanden.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>The %1 list was not exported:
%2</source>
        <translation>Die Liste &quot;%1&quot; wurde nicht exportiert:
%2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The %1 list was exported to &quot;%2&quot;.</source>
        <translation>Die Liste &quot;%1&quot; wurde nach &quot;%2&quot; exportiert.</translation>
    </message>
    <message>
        <location filename="../src/ledger/listexport.h" line="+33"/>
        <source>Export Lists</source>
        <translation>Listen exportieren</translation>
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
        <translation>Buchungs&amp;formular</translation>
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
