<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../src/shell/commandline.cpp" line="+55"/>
        <source>Kesterly keeps a personal accounts book: income and expense entries against a running balance, reminders and interest.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Show this help and end.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Show the program&apos;s version and end.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+28"/>
        <source>Try &quot;%1 --help&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Unexpected argument &quot;%1&quot;: Kesterly takes no file names; open an account from its Account menu.</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Balance</source>
        <translation type="unfinished"></translation>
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
    <name>kesterly::DirectoryList</name>
    <message>
        <location filename="../src/accounts/folderlists.cpp" line="+90"/>
        <source>level %1</source>
        <translation type="unfinished"></translation>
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
    <name>kesterly::LedgerListWindow</name>
    <message>
        <location filename="../src/ledger/ledgerlistwindow.cpp" line="+71"/>
        <source>empty row</source>
        <translation type="unfinished"></translation>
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
    <name>kesterly::ReminderWindow</name>
    <message>
        <location filename="../src/reminders/reminderwindow.cpp" line="+245"/>
        <source>empty row</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
