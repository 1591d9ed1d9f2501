/*
 * Gives each name a single definition that the compiler checks: a misspelt constant does not
 * compile, while a misspelt literal would show up only at run time, when callNamed finds no entry.
 * The constants are inline arrays, so the header can be included in many sources, and they convert
 * to string_view without the closing zero. Declaring a name registers nothing; an entry appears
 * only through setNamedProcedure.
 */
#pragma once
// The names of the procedures in the procedure table (core/framework/procedure_table.h), as
// the menu starts them and other folders call them, and of the procedures only their own
// folder runs (the settings-file section of their windows). Each is the procedure's name with
// every ':' written '_'.
//
//     core::callNamed(core::Proc::Select_STV_Out);

namespace core::Proc {

// core: users, password, parameters
inline constexpr char Browse_USR[] = "Browse:USR";
// Not in namedProcedureNames, unlike Browse_USR and Change_Password. A constant here does not
// imply a place in that list.
inline constexpr char Change_USR[] = "Change:USR";
inline constexpr char Change_Password[] = "Change:Password";
inline constexpr char Browse_STP[] = "Browse:STP";
// registerParameterList enters this name beside Browse_STP. Called by name it runs the editor
// alone, without the reload of the globals that the list adds.
inline constexpr char Update_STP[] = "Update:STP";
inline constexpr char Update_STP_String[] = "Update:STP:String";
inline constexpr char Update_STP_Path[] = "Update:STP:Path";
inline constexpr char Update_STP_File[] = "Update:STP:File";
// Two colons after STP, so two more underscores: "Update:STP:No:String" becomes
// Update_STP_No_String.
inline constexpr char Update_STP_No_String[] = "Update:STP:No:String";
inline constexpr char Update_STP_TVK[] = "Update:STP:TVK";
inline constexpr char Update_STP_Proc[] = "Update:STP:Proc";
// A function in namespace core has the same identifier. The Proc namespace keeps the string and
// the function apart, so write Proc:: out; a using-directive for it inside core would make the
// plain name ambiguous.
inline constexpr char Get_Constants[] = "Get:Constants";
inline constexpr char Verify_Password[] = "Verify:Password";
inline constexpr char Create_Administrator[] = "Create:Administrator";

// refbooks: clients, goods types, goods, managers, selections
inline constexpr char Browse_CLI[] = "Browse:CLI";
inline constexpr char Update_CLI[] = "Update:CLI";
// Lookup compares bytes, so case counts: this name has "Cli" where Update_CLI has "CLI".
inline constexpr char Update_Cli_Dop_Many[] = "Update:Cli:Dop:Many";
inline constexpr char Browse_TTV[] = "Browse:TTV";
inline constexpr char Update_TTV[] = "Update:TTV";
inline constexpr char Browse_STV[] = "Browse:STV";
inline constexpr char Update_STV[] = "Update:STV";
inline constexpr char Select_STV[] = "Select:STV";
inline constexpr char Update_ACC[] = "Update:ACC";
inline constexpr char Change_ACC[] = "Change:ACC";
inline constexpr char Update_MN[] = "Update:MN";
// The one Select name in namedProcedureNames, where it stands among those started from the main
// menu and toolbar.
inline constexpr char Select_HS[] = "Select:HS";
inline constexpr char Update_HS[] = "Update:HS";
inline constexpr char Update_TempT[] = "Update:TempT";

// stock: receipts, sales, moves, pickers
inline constexpr char Browse_In[] = "Browse:In";
inline constexpr char Update_HN[] = "Update:HN";
// "InData" is one word in the text, so no underscore splits it. "Browse:In:Data" would be another
// key and would find nothing registered under this one.
inline constexpr char Browse_InData[] = "Browse:InData";
inline constexpr char Update_InData[] = "Update:InData";
inline constexpr char Browse_Out[] = "Browse:Out";
inline constexpr char Update_HN_Out[] = "Update:HN:Out";
inline constexpr char Browse_OutData[] = "Browse:OutData";
inline constexpr char Update_OutData[] = "Update:OutData";
inline constexpr char Move_STV[] = "Move:STV";
inline constexpr char Update_Move_STV[] = "Update:Move:STV";
inline constexpr char Update_Move_STV_Data[] = "Update:Move:STV:Data";
inline constexpr char Move_End[] = "Move:End";
inline constexpr char Select_STV_Out[] = "Select:STV:Out";
inline constexpr char Select_STV_Res[] = "Select:STV:Res";
inline constexpr char Rescan_Reserv[] = "Rescan:Reserv";
inline constexpr char Select_Warehouse[] = "Select:Warehouse";
inline constexpr char Browse_Fac[] = "Browse:Fac";
inline constexpr char Browse_Fiction[] = "Browse:Fiction";
// Reached from lists and forms through the table, which is why namedProcedureNames holds it in its
// second group, apart from Browse_Fiction.
inline constexpr char Make_Fiction[] = "Make:Fiction";
inline constexpr char Browse_Memo[] = "Browse:Memo";
inline constexpr char Update_Memo[] = "Update:Memo";
inline constexpr char Browse_OOP[] = "Browse:OOP";
inline constexpr char View_OOP[] = "View:OOP";

// cash
inline constexpr char Browse_Kas[] = "Browse:Kas";
// Upper case here, mixed case in Browse_Kas and Select_Kas; the spelling must be kept exactly.
inline constexpr char Update_KAS[] = "Update:KAS";
inline constexpr char KAS_Pro[] = "KAS:Pro";
inline constexpr char Select_Kas[] = "Select:Kas";

// printed documents and built-in reports
inline constexpr char Print_Menu[] = "Print:Menu";
inline constexpr char Print_Kas_PayOrder[] = "Print:Kas:PayOrder";
inline constexpr char Print_Kas_PayDemand[] = "Print:Kas:PayDemand";
inline constexpr char Print_Kas_OutOrder[] = "Print:Kas:OutOrder";
inline constexpr char Print_Kas_InOrder[] = "Print:Kas:InOrder";
inline constexpr char Print_PriceList[] = "Print:PriceList";
inline constexpr char Print_Ost[] = "Print:Ost";
inline constexpr char Check_Out[] = "Check:Out";
inline constexpr char Check_In[] = "Check:In";
inline constexpr char Check_Kassa_Day[] = "Check:Kassa:Day";
inline constexpr char Reestr_Out[] = "Reestr:Out";
inline constexpr char Reestr_In[] = "Reestr:In";
inline constexpr char Print_Cli_Card[] = "Print:Cli:Card";
inline constexpr char Print_STV_Card[] = "Print:STV:Card";
// The two Make names are absent from namedProcedureNames, while Print_Cli_Card and Print_STV_Card
// are in it.
inline constexpr char Make_Cli_Card[] = "Make:Cli:Card";
inline constexpr char Make_STV_Card[] = "Make:STV:Card";
inline constexpr char Check_MN[] = "Check:MN";
inline constexpr char Check_Prib[] = "Check:Prib";
inline constexpr char Select_Type_Price[] = "Select:Type:Price";

// report managers
inline constexpr char TVK_Manager[] = "TVK:Manager";
// The whole string is the key, so this, "TVK:Manager" and "TVK:Manager:Kas" are three separate
// entries. Registering the shortest one does not cover the longer two.
inline constexpr char TVK_Manager_Nakl[] = "TVK:Manager:Nakl";
inline constexpr char TVK_Manager_Kas[] = "TVK:Manager:Kas";
inline constexpr char TVK_PrintKas[] = "TVK:PrintKas";
inline constexpr char TVK_Cli_Make[] = "TVK:Cli:Make";
inline constexpr char TVK_STV_Make[] = "TVK:STV:Make";
inline constexpr char TVK_PrintNakl[] = "TVK:PrintNakl";
inline constexpr char TVK_Nakl[] = "TVK:Nakl";
inline constexpr char TVK_Kassa[] = "TVK:Kassa";
inline constexpr char TVK_PriceList[] = "TVK:PriceList";
inline constexpr char TVK_CheckND[] = "TVK:CheckND";
inline constexpr char TVK_Cli[] = "TVK:Cli";

// the data sources' pickers and parameter windows
inline constexpr char Select_Nakl[] = "Select:Nakl";
inline constexpr char TVK_Kassa_Select[] = "TVK:Kassa:Select";
inline constexpr char Select_PriceList[] = "Select:PriceList";
inline constexpr char Select_CheckND[] = "Select:CheckND";

// the printed waybills, invoices and certificate lists
inline constexpr char Print_Nakl[] = "Print:Nakl";
// The last underscore belongs to the name itself and is no colon. Turning identifiers back into
// names by replacing each underscore would give "Print:Nakl:", which is a different key.
inline constexpr char Print_Nakl_[] = "Print:Nakl_";
inline constexpr char Print_Nakl_Small[] = "Print:Nakl:Small";
// Both kinds of underscore meet here: the first two stand for colons, the last one is part of the
// text.
inline constexpr char Print_Nakl_Small_[] = "Print:Nakl:Small_";
inline constexpr char Print_Check[] = "Print:Check";
inline constexpr char Print_Check_[] = "Print:Check_";
inline constexpr char Print_Check_Small[] = "Print:Check:Small";
inline constexpr char Print_Check_Small_[] = "Print:Check:Small_";
inline constexpr char Print_Sert[] = "Print:Sert";
inline constexpr char Update_NCheck[] = "Update:NCheck";

// archives
inline constexpr char Browse_Backup[] = "Browse:Backup";
inline constexpr char Browse_Restore[] = "Browse:Restore";
// Unlike Browse_Backup and Browse_Restore, the two Update:Select names are not in
// namedProcedureNames.
inline constexpr char Update_Select_HN[] = "Update:Select:HN";
inline constexpr char Update_Select_BN[] = "Update:Select:BN";

}  // namespace core::Proc
