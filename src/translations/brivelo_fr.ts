<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Dialogs</name>
    <message>
        <source>The print spooler at %1 asks for a user name and password.</source>
        <translation>Le serveur d&apos;impression %1 demande un nom d&apos;utilisateur et un mot de passe.</translation>
    </message>
    <message>
        <source>The print spooler at %1 asks for a user name and password to print on &quot;%2&quot;.</source>
        <translation>Le serveur d&apos;impression %1 demande un nom d&apos;utilisateur et un mot de passe pour imprimer sur « %2 ».</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>&amp;Nom d&apos;utilisateur :</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Mot de passe :</translation>
    </message>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>Text Position</source>
        <translation>Position du texte</translation>
    </message>
    <message>
        <source>Left, millimetres</source>
        <translation>Gauche, en millimètres</translation>
    </message>
    <message>
        <source>Top, millimetres</source>
        <translation>Haut, en millimètres</translation>
    </message>
    <message>
        <source>&amp;Left:</source>
        <translation>&amp;Gauche :</translation>
    </message>
    <message>
        <source>&amp;Top:</source>
        <translation>&amp;Haut :</translation>
    </message>
    <message>
        <source>Picture of the stock</source>
        <translation>Image du support</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.tif *.tiff *.pdf)</source>
        <translation>Images (*.png *.jpg *.jpeg *.tif *.tiff *.pdf)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>FontDialog</name>
    <message>
        <source>Color: %1</source>
        <translation>Couleur : %1</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Font style</source>
        <translation>Style de police</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>Taille de police</translation>
    </message>
    <message>
        <source>Co&amp;lor:</source>
        <translation>Cou&amp;leur :</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>TBriveloForm</name>
    <message>
        <source>Step 1</source>
        <translation>Étape 1</translation>
    </message>
    <message>
        <source>Step 2</source>
        <translation>Étape 2</translation>
    </message>
    <message>
        <source>Step 3</source>
        <translation>Étape 3</translation>
    </message>
    <message>
        <source>Last Step</source>
        <translation>Dernière étape</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Print Check</source>
        <translation>Le chèque</translation>
    </message>
    <message>
        <source>Print Envelope</source>
        <translation>L&apos;enveloppe</translation>
    </message>
    <message>
        <source>Print Pay To The Order Of section</source>
        <translation>Imprimer le bénéficiaire</translation>
    </message>
    <message>
        <source>Print Pay Amount section</source>
        <translation>Imprimer le montant</translation>
    </message>
    <message>
        <source>Print Memo section</source>
        <translation>Imprimer le mémo</translation>
    </message>
    <message>
        <source>Print sender&apos;s name</source>
        <translation>Imprimer le nom de l&apos;expéditeur</translation>
    </message>
    <message>
        <source>Print sender&apos;s address</source>
        <translation>Imprimer l&apos;adresse de l&apos;expéditeur</translation>
    </message>
    <message>
        <source>Check Information</source>
        <translation>Le chèque</translation>
    </message>
    <message>
        <source>Pay to the order of :</source>
        <translation>Payez à l&apos;ordre de&#xa0;:</translation>
    </message>
    <message>
        <source>Check Date </source>
        <translation>Date du chèque </translation>
    </message>
    <message>
        <source>Pay amount: (Digital)</source>
        <translation>Montant en chiffres</translation>
    </message>
    <message>
        <source>Pay amount: (Alpha)</source>
        <translation>Montant en lettres</translation>
    </message>
    <message>
        <source>Memo:</source>
        <translation>Mémo&#xa0;:</translation>
    </message>
    <message>
        <source>Envelope Information</source>
        <translation>L&apos;enveloppe</translation>
    </message>
    <message>
        <source>Sender</source>
        <translation>Expéditeur</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Reciver</source>
        <translation>Destinataire</translation>
    </message>
    <message>
        <source>Design a format</source>
        <translation>Mise en page</translation>
    </message>
    <message>
        <source>Check Options:</source>
        <translation>Le chèque&#xa0;:</translation>
    </message>
    <message>
        <source>Print the check vertically</source>
        <translation>Imprimer le chèque verticalement</translation>
    </message>
    <message>
        <source>Print the check horizontally</source>
        <translation>Imprimer le chèque horizontalement</translation>
    </message>
    <message>
        <source>Design the check</source>
        <translation>Placer les textes du chèque</translation>
    </message>
    <message>
        <source>Envelope Options:</source>
        <translation>L&apos;enveloppe&#xa0;:</translation>
    </message>
    <message>
        <source>Print the envelop vertically</source>
        <translation>Imprimer l&apos;enveloppe verticalement</translation>
    </message>
    <message>
        <source>Print the envelop horizontally</source>
        <translation>Imprimer l&apos;enveloppe horizontalement</translation>
    </message>
    <message>
        <source>Design the envelop</source>
        <translation>Placer les textes de l&apos;enveloppe</translation>
    </message>
    <message>
        <source>&lt;&lt; Back</source>
        <translation>&lt;&lt; Précédent</translation>
    </message>
    <message>
        <source>Next &gt;&gt;</source>
        <translation>Suivant &gt;&gt;</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Terminer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Brivelo will now print the Check, Continue?</source>
        <translation>Brivelo va maintenant imprimer le chèque. Continuer ?</translation>
    </message>
    <message>
        <source>Brivelo will now print the Envelop, Continue?</source>
        <translation>Brivelo va maintenant imprimer l&apos;enveloppe. Continuer ?</translation>
    </message>
</context>
<context>
    <name>TCheck_Form</name>
    <message>
        <source>Check Designer</source>
        <translation>Mise en page du chèque</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Print test page</source>
        <translation>Page d&apos;essai</translation>
    </message>
</context>
<context>
    <name>TDesignerForm</name>
    <message>
        <source>Ruler along the top edge, millimetres</source>
        <translation>Règle le long du bord supérieur, en millimètres</translation>
    </message>
    <message>
        <source>Ruler along the left edge, millimetres</source>
        <translation>Règle le long du bord gauche, en millimètres</translation>
    </message>
    <message>
        <source>%1 mm, %2 mm</source>
        <translation>%1 mm, %2 mm</translation>
    </message>
    <message>
        <source>The picture of the stock &quot;%1&quot; cannot be shown (%2). The designer shows an empty stock.</source>
        <translation>L&apos;image du support « %1 » ne peut pas être affichée (%2). La mise en page montre un support vide.</translation>
    </message>
    <message>
        <source>Selected text&apos;s place</source>
        <translation>Place du texte choisi</translation>
    </message>
    <message>
        <source>Position...</source>
        <translation>Position...</translation>
    </message>
    <message>
        <source>Type the selected text&apos;s left and top in millimetres (F4)</source>
        <translation>Saisir la gauche et le haut du texte choisi, en millimètres (F4)</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Picture...</source>
        <translation>Image...</translation>
    </message>
    <message>
        <source>A scan or photo of the stock behind the texts, never printed</source>
        <translation>Une numérisation ou une photo du support derrière les textes, jamais imprimée</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>&amp;Choose...</source>
        <translation>&amp;Choisir...</translation>
    </message>
    <message>
        <source>&amp;Align: click its top-left, then its bottom-right corner</source>
        <translation>&amp;Aligner : cliquez sur son coin supérieur gauche, puis sur son coin inférieur droit</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Retirer</translation>
    </message>
</context>
<context>
    <name>TEnv_Form</name>
    <message>
        <source>Envelope Designer</source>
        <translation>Mise en page de l&apos;enveloppe</translation>
    </message>
    <message>
        <source>Print test page</source>
        <translation>Page d&apos;essai</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>TLayoutLabel</name>
    <message>
        <source>Hold left mouse button to move this label, double click to change the font properties.</source>
        <translation>Maintenez le bouton gauche de la souris pour déplacer ce texte, double-cliquez pour changer sa police.</translation>
    </message>
    <message>
        <source>%1 mm from the left, %2 mm from the top</source>
        <translation>%1 mm depuis la gauche, %2 mm depuis le haut</translation>
    </message>
    <message>
        <source> Leaves the document.</source>
        <translation> Sort du document.</translation>
    </message>
    <message>
        <source> Leaves the panel.</source>
        <translation> Sort du panneau.</translation>
    </message>
    <message>
        <source> Reaches where the printer cannot print.</source>
        <translation> Atteint la zone où l&apos;imprimante ne peut pas imprimer.</translation>
    </message>
    <message>
        <source> F6 selects, arrows move, F2 changes the font.</source>
        <translation> F6 choisit, les flèches déplacent, F2 change la police.</translation>
    </message>
</context>
<context>
    <name>commandline</name>
    <message>
        <source>%1 (the stock&apos;s format)</source>
        <translation>%1 (le format du support)</translation>
    </message>
    <message>
        <source>%1 (the locale&apos;s paper)</source>
        <translation>%1 (le papier des paramètres régionaux)</translation>
    </message>
    <message>
        <source>%1 The pages are laid out without it: the check on %2, the envelope on %3, whole, at %4 dpi.</source>
        <translation>%1 Les pages sont mises en page sans lui : le chèque sur %2, l&apos;enveloppe sur %3, en entier, à %4 ppp.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d&apos;écrire %1 : %2</translation>
    </message>
    <message>
        <source>%1: [Check] Amount: %2</source>
        <translation>%1 : [Check] Amount : %2</translation>
    </message>
    <message>
        <source>--first-slot %1: the stock format %2 has %3 slot(s) a sheet</source>
        <translation>--first-slot %1 : le format de support %2 a %3 emplacement(s) par feuille</translation>
    </message>
    <message>
        <source>--first-slot %1: a profile without [Stock] %2_Format= has %3 slot(s) a sheet</source>
        <translation>--first-slot %1 : un profil sans [Stock] %2_Format= a %3 emplacement(s) par feuille</translation>
    </message>
    <message>
        <source>calibration sheet</source>
        <translation>feuille d&apos;étalonnage</translation>
    </message>
    <message>
        <source>the states are as last known: %1</source>
        <translation>les états sont les derniers connus : %1</translation>
    </message>
    <message>
        <source>check %1 is already in the register; a number is never used twice.</source>
        <translation>le chèque %1 est déjà dans le registre ; un numéro ne sert jamais deux fois.</translation>
    </message>
    <message>
        <source>there is no check %1 in the register.</source>
        <translation>il n&apos;y a pas de chèque %1 dans le registre.</translation>
    </message>
    <message>
        <source>check %1 is void (%2); it is not printed again.</source>
        <translation>le chèque %1 est annulé (%2) ; il n&apos;est pas imprimé de nouveau.</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>du %1 au %2</translation>
    </message>
    <message>
        <source>row %1 of %2 was handed over on %3</source>
        <translation>la ligne %1 de %2 a été remise le %3</translation>
    </message>
    <message>
        <source>rows %1 of %2 were handed over on %3</source>
        <translation>les lignes %1 de %2 ont été remises le %3</translation>
    </message>
    <message>
        <source>%1 (check %2)</source>
        <translation>%1 (chèque %2)</translation>
    </message>
    <message>
        <source>%1 (checks %2)</source>
        <translation>%1 (chèques %2)</translation>
    </message>
    <message>
        <source>%1; nothing is left to print (--again prints them again).</source>
        <translation>%1 ; il ne reste rien à imprimer (--again les imprime de nouveau).</translation>
    </message>
    <message>
        <source>%1; printing row %2.</source>
        <translation>%1 ; impression de la ligne %2.</translation>
    </message>
    <message>
        <source>%1; printing rows %2.</source>
        <translation>%1 ; impression des lignes %2.</translation>
    </message>
    <message>
        <source>The check of row %1 was not printed; documents of the run handed over: %2 of %3, not handed over: %4.</source>
        <translation>Le chèque de la ligne %1 n&apos;a pas été imprimé ; documents de l&apos;exécution remis : %2 sur %3, non remis : %4.</translation>
    </message>
    <message>
        <source>The envelope of row %1 was not printed; documents of the run handed over: %2 of %3, not handed over: %4.</source>
        <translation>L&apos;enveloppe de la ligne %1 n&apos;a pas été imprimée ; documents de l&apos;exécution remis : %2 sur %3, non remis : %4.</translation>
    </message>
    <message>
        <source>The check of row %1 (%2) was not printed; documents of the run handed over: %3 of %4, not handed over: %5.</source>
        <translation>Le chèque de la ligne %1 (%2) n&apos;a pas été imprimé ; documents de l&apos;exécution remis : %3 sur %4, non remis : %5.</translation>
    </message>
    <message>
        <source>The envelope of row %1 (%2) was not printed; documents of the run handed over: %3 of %4, not handed over: %5.</source>
        <translation>L&apos;enveloppe de la ligne %1 (%2) n&apos;a pas été imprimée ; documents de l&apos;exécution remis : %3 sur %4, non remis : %5.</translation>
    </message>
    <message>
        <source>%1 To print the rest: %2</source>
        <translation>%1 Pour imprimer le reste : %2</translation>
    </message>
    <message>
        <source>The check of row %1 was handed over as job %2, and the register could not record it: the next start of Brivelo finds it among the spooler&apos;s jobs.</source>
        <translation>Le chèque de la ligne %1 a été remis comme tâche %2, et le registre n&apos;a pas pu l&apos;inscrire : le prochain démarrage de Brivelo le retrouve parmi les tâches du spouleur.</translation>
    </message>
    <message>
        <source>The envelope of row %1 was handed over as job %2, and the register could not record it: the next start of Brivelo finds it among the spooler&apos;s jobs.</source>
        <translation>L&apos;enveloppe de la ligne %1 a été remise comme tâche %2, et le registre n&apos;a pas pu l&apos;inscrire : le prochain démarrage de Brivelo la retrouve parmi les tâches du spouleur.</translation>
    </message>
    <message>
        <source>The check of row %1 (%2) was handed over as job %3, and the register could not record it: the next start of Brivelo finds it among the spooler&apos;s jobs.</source>
        <translation>Le chèque de la ligne %1 (%2) a été remis comme tâche %3, et le registre n&apos;a pas pu l&apos;inscrire : le prochain démarrage de Brivelo le retrouve parmi les tâches du spouleur.</translation>
    </message>
    <message>
        <source>The envelope of row %1 (%2) was handed over as job %3, and the register could not record it: the next start of Brivelo finds it among the spooler&apos;s jobs.</source>
        <translation>L&apos;enveloppe de la ligne %1 (%2) a été remise comme tâche %3, et le registre n&apos;a pas pu l&apos;inscrire : le prochain démarrage de Brivelo la retrouve parmi les tâches du spouleur.</translation>
    </message>
    <message>
        <source>%1 Documents of the run handed over: %2 of %3, not handed over: %4.</source>
        <translation>%1 Documents de l&apos;exécution remis : %2 sur %3, non remis : %4.</translation>
    </message>
    <message>
        <source>check %1 is already void (%2).</source>
        <translation>le chèque %1 est déjà annulé (%2).</translation>
    </message>
    <message>
        <source>Usage: brivelo [--profile FILE]
       brivelo --print FILE|- [--csv] [--csv-separator ,|;|tab]
               [--ignore-column NAME]... [--printer NAME[/INSTANCE]]
               [--output FILE.pdf] [--first-slot N] [--profile FILE]
       brivelo --calibration-sheet check|envelope [--orientation vertical|horizontal]
               [--printer NAME[/INSTANCE]] [--profile FILE]
       brivelo --register [FILE] [--csv] [--positive-pay FROM..TO]
       brivelo --next-check N | --void N [--reason TEXT] | --reprint N
       brivelo --stock-formats
       brivelo --help | --version
</source>
        <translation>Utilisation : brivelo [--profile FICHIER]
       brivelo --print FICHIER|- [--csv] [--csv-separator ,|;|tab]
               [--ignore-column NOM]... [--printer NOM[/INSTANCE]]
               [--output FICHIER.pdf] [--first-slot N] [--profile FICHIER]
       brivelo --calibration-sheet check|envelope
               [--orientation vertical|horizontal]
               [--printer NOM[/INSTANCE]] [--profile FICHIER]
       brivelo --register [FICHIER] [--csv] [--positive-pay DEBUT..FIN]
       brivelo --next-check N | --void N [--reason TEXTE] | --reprint N
       brivelo --stock-formats
       brivelo --help | --version
</translation>
    </message>
    <message>
        <source>Fills in a bank check and a matching envelope and prints them on the
default printer. Without options it opens the wizard.

  --print FILE          print the check and/or envelope that the data file
                        FILE (- for standard input) describes, with the saved
                        layout, and exit; no window, no display needed.
                        A FILE ending in .csv is a table of payments: one row
                        each, all the checks first, then all the envelopes
  --csv                 read the --print FILE as a table whatever its name
  --csv-separator ,|;|tab
                        the table&apos;s separator (else the one its header row uses)
  --ignore-column NAME  skip the table&apos;s column NAME (may be given again)
  --printer NAME[/INSTANCE]
                        send every document of the run to that CUPS destination
  --output FILE.pdf     write the run&apos;s documents as the pages of one PDF, each
                        laid out for the printer it would go to (with no
                        spooler: on the stock&apos;s format or the locale&apos;s paper);
                        print nothing
  --first-slot N        begin the first sheet at its slot N (the rest of a
                        partly used sheet of the [Stock] format)
  --stock-formats       list the stock formats and any format file that is wrong
  --calibration-sheet check|envelope
                        print one page that shows, with rulers, where each text
                        of that layout prints, and exit
  --orientation vertical|horizontal
                        the calibration sheet&apos;s orientation (vertical)
  --profile FILE        use the layout profile FILE instead of the usual one
  --register [FILE]     alone: list the register of the documents handed to the
                        spooler, tab-separated (--csv: as CSV); with another
                        option: use the register FILE instead of the usual one
  --again               print the table&apos;s rows that the register holds as
                        handed over again, as new payments
  --next-check N        the number of the next check in the printer
  --void N              mark check N void (--reason TEXT says why)
  --reprint N           print check N&apos;s payment again on the next number and
                        void N
  --positive-pay FROM..TO
                        with --register: the checks issued and voided from
                        FROM to TO (YYYY-MM-DD) as CSV for the bank
  -h, --help            show this help and exit
  --version             show the version and exit

The data file for --print:
%1A section that is there is printed; a text not given prints nothing, but the
date, which is today&apos;s. Orientation is vertical (the default) or horizontal.
An empty AmountInWords is spelt out from the Amount.
The table&apos;s first row names its columns with these keys (CheckOrientation,
EnvelopeOrientation for the Orientations). A row prints its check when it gives
a payee, amount, amount in words or memo, its envelope when it gives a receiver.
Each document writes a line to standard output, tab-separated: row, check or
envelope, printer, job id (or page of --output), payee or receiver, amount.

The profile&apos;s [Printer Correction] section moves every text of a document:
  Check_Offset_X, Check_Offset_Y, Envelop_Offset_X, Envelop_Offset_Y
                        millimetres across and down, may be negative
  Scale=printer         the fixed factors (the default)
  Scale=true-size       a designer pixel is 1/96 inch on paper, counted from
                        the paper&apos;s corner; [Stock] gives the stock&apos;s size
The profile&apos;s [Printers] section: Check=, Envelop= name each document&apos;s CUPS
destination (NAME or NAME/INSTANCE); absent: the default printer.
[Amount In Words]: Language= (en), Pattern= ({words} and {cents}/100).

Exit status: 0 done, 1 a printer error, 2 a wrong command line or data file.
The register is kept in $XDG_DATA_HOME/brivelo/register.sqlite
(~/.local/share/brivelo/ by default).
The layout is kept in $XDG_CONFIG_HOME/brivelo/briveloprofile.ini
(~/.config/brivelo/ by default). See brivelo(1).
</source>
        <translation>Remplit un chèque et l&apos;enveloppe assortie et les imprime sur l&apos;imprimante
par défaut. Sans option, ouvre l&apos;assistant.

  --print FICHIER       imprime le chèque et/ou l&apos;enveloppe que décrit le
                        fichier de données FICHIER (- pour l&apos;entrée standard)
                        avec la mise en page enregistrée, et quitte ; sans
                        fenêtre ni affichage. Un FICHIER qui finit par .csv
                        est un tableau de paiements : une ligne chacun, tous
                        les chèques d&apos;abord, puis toutes les enveloppes
  --csv                 lit le FICHIER de --print comme un tableau, quel que
                        soit son nom
  --csv-separator ,|;|tab
                        le séparateur du tableau (sinon celui de sa ligne
                        d&apos;en-tête)
  --ignore-column NOM   passe la colonne NOM du tableau (peut être répété)
  --printer NOM[/INSTANCE]
                        envoie chaque document de l&apos;exécution à cette
                        destination CUPS
  --output FICHIER.pdf  écrit les documents de l&apos;exécution comme les pages d&apos;un
                        seul PDF, chacune mise en page pour l&apos;imprimante où
                        elle irait (sans spouleur : au format du support ou au
                        papier des paramètres régionaux) ; n&apos;imprime rien
  --first-slot N        commence la première feuille à son emplacement N (le
                        reste d&apos;une feuille entamée du format de [Stock])
  --stock-formats       liste les formats de support et tout fichier de format
                        erroné
  --calibration-sheet check|envelope
                        imprime une page qui montre, avec des règles, où
                        s&apos;imprime chaque texte de cette mise en page, et quitte
  --orientation vertical|horizontal
                        l&apos;orientation de la feuille d&apos;étalonnage (vertical)
  --profile FICHIER     utilise le profil de mise en page FICHIER au lieu de
                        l&apos;habituel
  --register [FICHIER]  seul : liste le registre des documents remis au
                        spouleur, séparés par des tabulations (--csv : en
                        CSV) ; avec une autre option : utilise le registre
                        FICHIER au lieu de l&apos;habituel
  --again               imprime de nouveau, comme nouveaux paiements, les
                        lignes du tableau que le registre tient pour remises
  --next-check N        le numéro du prochain chèque dans l&apos;imprimante
  --void N              annule le chèque N (--reason TEXTE dit pourquoi)
  --reprint N           imprime de nouveau le paiement du chèque N sous le
                        numéro suivant et annule N
  --positive-pay DEBUT..FIN
                        avec --register : les chèques émis et annulés de DEBUT
                        à FIN (AAAA-MM-JJ), en CSV pour la banque
  -h, --help            affiche cette aide et quitte
  --version             affiche la version et quitte

Le fichier de données de --print :
%1Une section présente est imprimée ; un texte absent n&apos;imprime rien, sauf la
date, qui est celle du jour. Orientation vaut vertical (par défaut) ou
horizontal. Un AmountInWords vide est écrit en toutes lettres d&apos;après Amount.
La première ligne du tableau nomme ses colonnes avec ces clés
(CheckOrientation, EnvelopeOrientation pour les Orientation). Une ligne imprime
son chèque quand elle donne un bénéficiaire, un montant, un montant en lettres
ou un mémo, son enveloppe quand elle donne un destinataire.
Chaque document écrit une ligne sur la sortie standard, séparée par des
tabulations : ligne, check ou envelope, imprimante, numéro de tâche (ou page de
--output), bénéficiaire ou destinataire, montant.

La section [Printer Correction] du profil déplace tous les textes d&apos;un
document :
  Check_Offset_X, Check_Offset_Y, Envelop_Offset_X, Envelop_Offset_Y
                        millimètres vers la droite et vers le bas, négatifs
                        possibles
  Scale=printer         les facteurs fixes (par défaut)
  Scale=true-size       un pixel de la mise en page vaut 1/96 de pouce sur le
                        papier, compté depuis le coin du papier ; [Stock] donne
                        la taille du support
La section [Printers] du profil : Check=, Envelop= nomment la destination CUPS
de chaque document (NOM ou NOM/INSTANCE) ; absente : l&apos;imprimante par défaut.
[Amount In Words] : Language= (en), Pattern= ({words} and {cents}/100).

Code de sortie : 0 fait, 1 une erreur d&apos;imprimante, 2 une ligne de commande
ou un fichier de données erroné.
Le registre est conservé dans $XDG_DATA_HOME/brivelo/register.sqlite
(~/.local/share/brivelo/ par défaut).
La mise en page est conservée dans $XDG_CONFIG_HOME/brivelo/briveloprofile.ini
(~/.config/brivelo/ par défaut). Voir brivelo(1).
</translation>
    </message>
    <message>
        <source>--print needs a data file (- for standard input)</source>
        <translation>--print demande un fichier de données (- pour l&apos;entrée standard)</translation>
    </message>
    <message>
        <source>--csv-separator needs , or ; or tab</source>
        <translation>--csv-separator demande , ou ; ou tab</translation>
    </message>
    <message>
        <source>--ignore-column needs a column&apos;s name</source>
        <translation>--ignore-column demande le nom d&apos;une colonne</translation>
    </message>
    <message>
        <source>--printer needs a printer: NAME or NAME/INSTANCE</source>
        <translation>--printer demande une imprimante : NOM ou NOM/INSTANCE</translation>
    </message>
    <message>
        <source>--output needs a file</source>
        <translation>--output demande un fichier</translation>
    </message>
    <message>
        <source>--calibration-sheet needs check or envelope</source>
        <translation>--calibration-sheet demande check ou envelope</translation>
    </message>
    <message>
        <source>--orientation needs vertical or horizontal</source>
        <translation>--orientation demande vertical ou horizontal</translation>
    </message>
    <message>
        <source>--profile needs a file</source>
        <translation>--profile demande un fichier</translation>
    </message>
    <message>
        <source>--register needs a file</source>
        <translation>--register demande un fichier</translation>
    </message>
    <message>
        <source>--first-slot needs a slot (a whole number from 1)</source>
        <translation>--first-slot demande un emplacement (un nombre entier à partir de 1)</translation>
    </message>
    <message>
        <source>--next-check needs a check number</source>
        <translation>--next-check demande un numéro de chèque</translation>
    </message>
    <message>
        <source>--void needs a check number</source>
        <translation>--void demande un numéro de chèque</translation>
    </message>
    <message>
        <source>--reason needs a text</source>
        <translation>--reason demande un texte</translation>
    </message>
    <message>
        <source>--reprint needs a check number</source>
        <translation>--reprint demande un numéro de chèque</translation>
    </message>
    <message>
        <source>--positive-pay needs a range of dates: FROM..TO</source>
        <translation>--positive-pay demande une plage de dates : DEBUT..FIN</translation>
    </message>
    <message>
        <source>--orientation goes with --calibration-sheet</source>
        <translation>--orientation va avec --calibration-sheet</translation>
    </message>
    <message>
        <source>--csv goes with --print or --register</source>
        <translation>--csv va avec --print ou --register</translation>
    </message>
    <message>
        <source>--csv-separator goes with --print</source>
        <translation>--csv-separator va avec --print</translation>
    </message>
    <message>
        <source>--ignore-column goes with --print</source>
        <translation>--ignore-column va avec --print</translation>
    </message>
    <message>
        <source>--again goes with --print</source>
        <translation>--again va avec --print</translation>
    </message>
    <message>
        <source>--first-slot goes with --print</source>
        <translation>--first-slot va avec --print</translation>
    </message>
    <message>
        <source>--reason goes with --void</source>
        <translation>--reason va avec --void</translation>
    </message>
    <message>
        <source>--positive-pay goes with --register</source>
        <translation>--positive-pay va avec --register</translation>
    </message>
    <message>
        <source>--output goes with --print</source>
        <translation>--output va avec --print</translation>
    </message>
    <message>
        <source>--printer goes with --print or --calibration-sheet</source>
        <translation>--printer va avec --print ou --calibration-sheet</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>option inconnue %1</translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation>argument inattendu %1</translation>
    </message>
    <message>
        <source>--print and --calibration-sheet exclude each other</source>
        <translation>--print et --calibration-sheet s&apos;excluent l&apos;une l&apos;autre</translation>
    </message>
    <message>
        <source>--print, --calibration-sheet, --void and --reprint exclude each other</source>
        <translation>--print, --calibration-sheet, --void et --reprint s&apos;excluent l&apos;une l&apos;autre</translation>
    </message>
    <message>
        <source>--%1 needs a check number (a whole number above 0)</source>
        <translation>--%1 demande un numéro de chèque (un nombre entier supérieur à 0)</translation>
    </message>
    <message>
        <source>--positive-pay needs a range of dates: FROM..TO (YYYY-MM-DD..YYYY-MM-DD)</source>
        <translation>--positive-pay demande une plage de dates : DEBUT..FIN (AAAA-MM-JJ..AAAA-MM-JJ)</translation>
    </message>
    <message>
        <source>Try &apos;brivelo --help&apos; for more.</source>
        <translation>Essayez « brivelo --help » pour en savoir plus.</translation>
    </message>
    <message>
        <source>the spooler cannot tell whether row %1 printed: it is not printed again; look at what the printer gave (brivelo --register lists it as unknown to the spooler).</source>
        <translation>le spouleur ne peut dire si la ligne %1 a été imprimée : elle n&apos;est pas imprimée de nouveau ; regardez ce que l&apos;imprimante a produit (brivelo --register la montre comme « unknown to the spooler »).</translation>
    </message>
    <message>
        <source>the spooler cannot tell whether rows %1 printed: they are not printed again; look at what the printer gave (brivelo --register lists them as unknown to the spooler).</source>
        <translation>le spouleur ne peut dire si les lignes %1 ont été imprimées : elles ne sont pas imprimées de nouveau ; regardez ce que l&apos;imprimante a produit (brivelo --register les montre comme « unknown to the spooler »).</translation>
    </message>
</context>
<context>
    <name>cups</name>
    <message>
        <source>no answer within %1 seconds</source>
        <translation>pas de réponse en %1 secondes</translation>
    </message>
    <message>
        <source>the print spooler at %1 answered with an error (%2)</source>
        <translation>le serveur d&apos;impression %1 a répondu par une erreur (%2)</translation>
    </message>
    <message>
        <source>The print spooler at %1 asks for a user name and password, and none was given</source>
        <translation>Le serveur d&apos;impression %1 demande un nom d&apos;utilisateur et un mot de passe, et aucun n&apos;a été donné</translation>
    </message>
    <message>
        <source>The print spooler at %1 refused the user name and password</source>
        <translation>Le serveur d&apos;impression %1 a refusé le nom d&apos;utilisateur et le mot de passe</translation>
    </message>
    <message>
        <source>The print spooler at %1 asks for a user name and password for the printer &quot;%2&quot;, and none was given</source>
        <translation>Le serveur d&apos;impression %1 demande un nom d&apos;utilisateur et un mot de passe pour l&apos;imprimante « %2 », et aucun n&apos;a été donné</translation>
    </message>
    <message>
        <source>The print spooler at %1 refused the user name and password for the printer &quot;%2&quot;</source>
        <translation>Le serveur d&apos;impression %1 a refusé le nom d&apos;utilisateur et le mot de passe pour l&apos;imprimante « %2 »</translation>
    </message>
    <message>
        <source>the print spooler at %1 does not answer (%2)</source>
        <translation>le serveur d&apos;impression %1 ne répond pas (%2)</translation>
    </message>
    <message>
        <source>%1. Printing needs a running CUPS scheduler (Debian package &quot;cups&quot;)</source>
        <translation>%1. L&apos;impression demande un ordonnanceur CUPS en marche (paquet Debian « cups »)</translation>
    </message>
    <message>
        <source>the connection broke off</source>
        <translation>la connexion a été coupée</translation>
    </message>
    <message>
        <source>&quot;lpstat -p&quot; lists the printers</source>
        <translation>« lpstat -p » liste les imprimantes</translation>
    </message>
    <message>
        <source>The default printer &quot;%1&quot; named by the environment variable %2 is not a printer of the print spooler at %3: set %2 to an existing one or unset it (%4)</source>
        <translation>L&apos;imprimante par défaut « %1 » nommée par la variable d&apos;environnement %2 n&apos;est pas une imprimante du serveur d&apos;impression %3 : donnez à %2 une imprimante existante ou supprimez-la (%4)</translation>
    </message>
    <message>
        <source>Choose a default printer with &quot;lpoptions -d NAME&quot; (for yourself) or &quot;lpadmin -d NAME&quot; (for everyone); %1</source>
        <translation>Choisissez une imprimante par défaut avec « lpoptions -d NAME » (pour vous) ou « lpadmin -d NAME » (pour tous) ; %1</translation>
    </message>
    <message>
        <source>There is no default printer currently selected.

%1</source>
        <translation>Aucune imprimante par défaut n&apos;est choisie.

%1</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; is not a printer of the print spooler at %2: %3</source>
        <translation>L&apos;imprimante « %1 » n&apos;est pas une imprimante du serveur d&apos;impression %2 : %3</translation>
    </message>
    <message>
        <source>%1=%2 is not a choice of %3: %4</source>
        <translation>%1=%2 n&apos;est pas un choix de %3 : %4</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; did not accept the job: %2</source>
        <translation>L&apos;imprimante « %1 » n&apos;a pas accepté la tâche : %2</translation>
    </message>
    <message>
        <source>the print spooler at %1 gave no answer</source>
        <translation>le serveur d&apos;impression %1 n&apos;a pas répondu</translation>
    </message>
    <message>
        <source>the job was canceled</source>
        <translation>la tâche a été annulée</translation>
    </message>
    <message>
        <source>the job was aborted</source>
        <translation>la tâche a été abandonnée</translation>
    </message>
    <message>
        <source>no reason given</source>
        <translation>aucune raison donnée</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; stopped job %2: %3</source>
        <translation>L&apos;imprimante « %1 » a arrêté la tâche %2 : %3</translation>
    </message>
    <message>
        <source>The %1 waits in the queue of &quot;%2&quot;, which is paused: %3. It prints when the printer is resumed (&quot;cupsenable %2&quot;).</source>
        <translation>Le document (%1) attend dans la file de « %2 », qui est en pause : %3. Il sera imprimé à la reprise de l&apos;imprimante (« cupsenable %2 »).</translation>
    </message>
    <message>
        <source>The print spooler at %1 did not list its jobs: %2</source>
        <translation>Le serveur d&apos;impression %1 n&apos;a pas listé ses tâches : %2</translation>
    </message>
</context>
<context>
    <name>desktop</name>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
    <message>
        <source>DISPLAY is not set</source>
        <translation>DISPLAY n&apos;est pas défini</translation>
    </message>
    <message>
        <source>cannot connect to the X display %1</source>
        <translation>impossible de se connecter à l&apos;affichage X %1</translation>
    </message>
    <message>
        <source>WAYLAND_DISPLAY is not set</source>
        <translation>WAYLAND_DISPLAY n&apos;est pas défini</translation>
    </message>
    <message>
        <source>cannot connect to the Wayland display %1</source>
        <translation>impossible de se connecter à l&apos;affichage Wayland %1</translation>
    </message>
    <message>
        <source>DISPLAY and WAYLAND_DISPLAY are not set</source>
        <translation>DISPLAY et WAYLAND_DISPLAY ne sont pas définis</translation>
    </message>
    <message>
        <source>brivelo: no display to open the window on (%1)</source>
        <translation>brivelo: aucun affichage où ouvrir la fenêtre (%1)</translation>
    </message>
</context>
<context>
    <name>ledger</name>
    <message>
        <source>The register %1 cannot be used: %2</source>
        <translation>Le registre %1 est inutilisable : %2</translation>
    </message>
    <message>
        <source>another process</source>
        <translation>un autre processus</translation>
    </message>
    <message>
        <source>process %1</source>
        <translation>le processus %1</translation>
    </message>
    <message>
        <source>process %1 (%2)</source>
        <translation>le processus %1 (%2)</translation>
    </message>
    <message>
        <source>it is in use by %1; waited %2 seconds</source>
        <translation>il est utilisé par %1 ; attendu %2 secondes</translation>
    </message>
    <message>
        <source>its folder cannot be made</source>
        <translation>son dossier ne peut pas être créé</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>Qt&apos;s SQLite driver is missing (Debian package &quot;libqt6sql6-sqlite&quot;)</source>
        <translation>le pilote SQLite de Qt manque (paquet Debian « libqt6sql6-sqlite »)</translation>
    </message>
    <message>
        <source>it cannot be put in WAL mode</source>
        <translation>il ne peut pas passer en mode WAL</translation>
    </message>
    <message>
        <source>it was written by a later version of Brivelo (schema %1)</source>
        <translation>il a été écrit par une version plus récente de Brivelo (schéma %1)</translation>
    </message>
    <message>
        <source>check number %1 is already in it</source>
        <translation>le chèque numéro %1 y est déjà</translation>
    </message>
    <message>
        <source>There is no check %1 in the register %2</source>
        <translation>Il n&apos;y a pas de chèque %1 dans le registre %2</translation>
    </message>
    <message>
        <source>Check %1 is already void (%2)</source>
        <translation>Le chèque %1 est déjà annulé (%2)</translation>
    </message>
</context>
<context>
    <name>printing</name>
    <message>
        <source>Cannot lay out a page for the printer &quot;%1&quot;</source>
        <translation>Impossible de mettre la page en forme pour l&apos;imprimante « %1 »</translation>
    </message>
    <message>
        <source>it has no slot</source>
        <translation>il n&apos;a aucun emplacement</translation>
    </message>
    <message>
        <source>its paper has no size</source>
        <translation>son papier n&apos;a pas de taille</translation>
    </message>
    <message>
        <source>its document has no size</source>
        <translation>son document n&apos;a pas de taille</translation>
    </message>
    <message>
        <source>slot %1 leaves the %2 x %3 mm page</source>
        <translation>l&apos;emplacement %1 sort de la page de %2 x %3 mm</translation>
    </message>
    <message>
        <source>slots %1 and %2 overlap</source>
        <translation>les emplacements %1 et %2 se chevauchent</translation>
    </message>
    <message>
        <source>%1:%2: %3</source>
        <translation>%1:%2 : %3</translation>
    </message>
    <message>
        <source>invalid UTF-8</source>
        <translation>UTF-8 non valide</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither a [section] nor a key=value line</source>
        <translation>« %1 » n&apos;est ni une ligne [section] ni une ligne clé=valeur</translation>
    </message>
    <message>
        <source>unknown section [%1]; known: [Check], [Envelope]</source>
        <translation>section [%1] inconnue ; connues : [Check], [Envelope]</translation>
    </message>
    <message>
        <source>key %1 comes before any section</source>
        <translation>la clé %1 vient avant toute section</translation>
    </message>
    <message>
        <source>unknown key %1 in [%2]</source>
        <translation>clé %1 inconnue dans [%2]</translation>
    </message>
    <message>
        <source>the value of %1 is not valid UTF-8</source>
        <translation>la valeur de %1 n&apos;est pas de l&apos;UTF-8 valide</translation>
    </message>
    <message>
        <source>%1 is given twice in [%2]</source>
        <translation>%1 est donné deux fois dans [%2]</translation>
    </message>
    <message>
        <source>Orientation is &quot;%1&quot;; it must be vertical or horizontal</source>
        <translation>Orientation vaut « %1 » ; la valeur doit être vertical ou horizontal</translation>
    </message>
    <message>
        <source>%1: cannot be read: %2</source>
        <translation>%1 : illisible : %2</translation>
    </message>
    <message>
        <source>%1: the file is larger than 64 MiB</source>
        <translation>%1 : le fichier dépasse 64 Mio</translation>
    </message>
    <message>
        <source>%1: nothing to print: no [Check] or [Envelope] section</source>
        <translation>%1 : rien à imprimer : aucune section [Check] ou [Envelope]</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>l&apos;entrée standard</translation>
    </message>
    <message>
        <source>comma</source>
        <translation>virgule</translation>
    </message>
    <message>
        <source>semicolon</source>
        <translation>point-virgule</translation>
    </message>
    <message>
        <source>tab</source>
        <translation>tabulation</translation>
    </message>
    <message>
        <source>row %1</source>
        <translation>ligne %1</translation>
    </message>
    <message>
        <source>row %1 (line %2)</source>
        <translation>ligne %1 (ligne %2 du fichier)</translation>
    </message>
    <message>
        <source>%1: %2: %3</source>
        <translation>%1 : %2 : %3</translation>
    </message>
    <message>
        <source>%1: %2, %3: %4</source>
        <translation>%1 : %2, %3 : %4</translation>
    </message>
    <message>
        <source>the quote opened here is never closed</source>
        <translation>le guillemet ouvert ici n&apos;est jamais fermé</translation>
    </message>
    <message>
        <source>text follows a closing quote; a quote inside a quoted field is written twice</source>
        <translation>du texte suit un guillemet fermant ; un guillemet dans un champ entre guillemets s&apos;écrit deux fois</translation>
    </message>
    <message>
        <source>%1 (--csv-separator %2)</source>
        <translation>%1 (--csv-separator %2)</translation>
    </message>
    <message>
        <source>the header can be read with more than one separator: %1; name the one the table is written with</source>
        <translation>l&apos;en-tête se lit avec plus d&apos;un séparateur : %1 ; nommez celui avec lequel le tableau est écrit</translation>
    </message>
    <message>
        <source> or </source>
        <comment>between two separators</comment>
        <translation> ou </translation>
    </message>
    <message>
        <source>%1: the table is empty; its first row names the columns</source>
        <translation>%1 : le tableau est vide ; sa première ligne nomme les colonnes</translation>
    </message>
    <message>
        <source>the row has %1 fields, the header names %2 columns</source>
        <translation>la ligne a %1 champs, l&apos;en-tête nomme %2 colonnes</translation>
    </message>
    <message>
        <source>the text is %1 characters long; a document carries at most %2: shorten it</source>
        <translation>le texte a %1 caractères ; un document en porte au plus %2 : raccourcissez-le</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no check number; it must be a whole number above 0</source>
        <translation>« %1 » n&apos;est pas un numéro de chèque ; ce doit être un nombre entier supérieur à 0</translation>
    </message>
    <message>
        <source>the column %1 is there twice</source>
        <translation>la colonne %1 y est deux fois</translation>
    </message>
    <message>
        <source>unknown column &quot;%1&quot;; known: %2; to skip it: --ignore-column &quot;%1&quot;</source>
        <translation>colonne « %1 » inconnue ; connues : %2 ; pour l&apos;ignorer : --ignore-column &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1; if the table is written with a %2 between its columns: --csv-separator %3</source>
        <translation>%1 ; si le tableau est écrit avec un séparateur %2 entre ses colonnes : --csv-separator %3</translation>
    </message>
    <message>
        <source>the cell holds a line break, and %1 prints on one line: put its text on one line</source>
        <translation>la cellule contient un saut de ligne, et %1 s&apos;imprime sur une ligne : mettez son texte sur une ligne</translation>
    </message>
    <message>
        <source>the cell holds %1 lines, and from %2 the envelope has only %3 address lines: put at most %3 lines in it</source>
        <translation>la cellule contient %1 lignes, et à partir de %2 l&apos;enveloppe n&apos;a que %3 lignes d&apos;adresse : mettez-y au plus %3 lignes</translation>
    </message>
    <message>
        <source>the cell&apos;s line %1 would fill %2, which the row gives itself: put each line in a cell of its own</source>
        <translation>la ligne %1 de la cellule remplirait %2, que la ligne du tableau donne elle-même : mettez chaque ligne dans sa propre cellule</translation>
    </message>
    <message>
        <source>column %1 (%2)</source>
        <translation>colonne %1 (%2)</translation>
    </message>
    <message>
        <source>column %1</source>
        <translation>colonne %1</translation>
    </message>
    <message>
        <source>a NUL character</source>
        <translation>un caractère NUL</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no orientation; it must be vertical or horizontal</source>
        <translation>« %1 » n&apos;est pas une orientation ; ce doit être vertical ou horizontal</translation>
    </message>
    <message>
        <source>%1: nothing to print: no row gives a payee, an amount, a memo or a receiver</source>
        <translation>%1 : rien à imprimer : aucune ligne ne donne de bénéficiaire, de montant, de mémo ni de destinataire</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an amount</source>
        <translation>« %1 » n&apos;est pas un montant</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has its thousands separators out of place</source>
        <translation>« %1 » a ses séparateurs de milliers mal placés</translation>
    </message>
    <message>
        <source>there is no spell-out of amounts for the language &quot;%1&quot;</source>
        <translation>les montants ne s&apos;écrivent pas en toutes lettres dans la langue « %1 »</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is negative</source>
        <translation>« %1 » est négatif</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has more than two decimals</source>
        <translation>« %1 » a plus de deux décimales</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too large</source>
        <translation>« %1 » est trop grand</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an amount in %2; it reads as %3 in %4: set [Amount In Words] Language=%4</source>
        <translation>« %1 » n&apos;est pas un montant en %2 ; il se lit %3 en %4 : indiquez [Amount In Words] Language=%4</translation>
    </message>
    <message>
        <source>Printing in progress</source>
        <translation>Impression en cours</translation>
    </message>
    <message>
        <source>Printer is not currently printing</source>
        <translation>L&apos;imprimante n&apos;est pas en train d&apos;imprimer</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Chèque</translation>
    </message>
    <message>
        <source>Envelope</source>
        <translation>Enveloppe</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; leaves the printable area and is printed only in part.</source>
        <translation>%1 : « %2 » sort de la zone imprimable et n&apos;est imprimé qu&apos;en partie.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; leaves the check and prints past its edge.</source>
        <translation>%1 : « %2 » sort du chèque et s&apos;imprime au-delà de son bord.</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; leaves the envelope and prints past its edge.</source>
        <translation>%1 : « %2 » sort de l&apos;enveloppe et s&apos;imprime au-delà de son bord.</translation>
    </message>
    <message>
        <source>Document corner %1 mm further left</source>
        <translation>Coin du document %1 mm plus à gauche</translation>
    </message>
    <message>
        <source>Document corner</source>
        <translation>Coin du document</translation>
    </message>
    <message>
        <source>%1 mm further up</source>
        <translation>%1 mm plus haut</translation>
    </message>
    <message>
        <source>true size (a designer pixel is 1/96 inch)</source>
        <translation>taille réelle (un pixel de la mise en page vaut 1/96 de pouce)</translation>
    </message>
    <message>
        <source>printer (a designer pixel is 4 dots across, %1 down)</source>
        <translation>imprimante (un pixel de la mise en page vaut 4 points en largeur, %1 en hauteur)</translation>
    </message>
    <message>
        <source>Printer: %1; resolution: %2 x %3 dpi; scale: %4; correction: X %5, Y %6</source>
        <translation>Imprimante : %1 ; résolution : %2 x %3 ppp ; échelle : %4 ; correction : X %5, Y %6</translation>
    </message>
    <message>
        <source>Beyond the printable area, printed only in part: %1</source>
        <translation>Au-delà de la zone imprimable, imprimé en partie seulement : %1</translation>
    </message>
    <message>
        <source>Beyond the document&apos;s edge: %1</source>
        <translation>Au-delà du bord du document : %1</translation>
    </message>
</context>
<context>
    <name>printing::Layout</name>
    <message>
        <source>Payee</source>
        <translation>Bénéficiaire</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Amount in words</source>
        <translation>Montant en lettres</translation>
    </message>
    <message>
        <source>Amount in digits</source>
        <translation>Montant en chiffres</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>Mémo</translation>
    </message>
    <message>
        <source>Sender name</source>
        <translation>Nom de l&apos;expéditeur</translation>
    </message>
    <message>
        <source>Sender address line 1</source>
        <translation>Adresse de l&apos;expéditeur, ligne 1</translation>
    </message>
    <message>
        <source>Sender address line 2</source>
        <translation>Adresse de l&apos;expéditeur, ligne 2</translation>
    </message>
    <message>
        <source>Sender address line 3</source>
        <translation>Adresse de l&apos;expéditeur, ligne 3</translation>
    </message>
    <message>
        <source>Receiver name</source>
        <translation>Nom du destinataire</translation>
    </message>
    <message>
        <source>Receiver address line 1</source>
        <translation>Adresse du destinataire, ligne 1</translation>
    </message>
    <message>
        <source>Receiver address line 2</source>
        <translation>Adresse du destinataire, ligne 2</translation>
    </message>
    <message>
        <source>Receiver address line 3</source>
        <translation>Adresse du destinataire, ligne 3</translation>
    </message>
</context>
<context>
    <name>profile</name>
    <message>
        <source>not a regular file of at most %1 MiB</source>
        <translation>pas un fichier ordinaire d&apos;au plus %1 Mio</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made</source>
        <translation>le dossier %1 ne peut pas être créé</translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <translation>le fichier est en lecture seule</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>Impossible d&apos;écrire dans %1</translation>
    </message>
    <message>
        <source>Unable to write to %1.
%2</source>
        <translation>Impossible d&apos;écrire dans %1.
%2</translation>
    </message>
    <message>
        <source>the link %1 or its folder belongs to another user</source>
        <translation>le lien %1 ou son dossier appartient à un autre utilisateur</translation>
    </message>
    <message>
        <source>the link %1 cannot be read</source>
        <translation>le lien %1 est illisible</translation>
    </message>
    <message>
        <source>the links never reach a file</source>
        <translation>les liens n&apos;aboutissent jamais à un fichier</translation>
    </message>
    <message>
        <source>a link was put at its name meanwhile</source>
        <translation>un lien a été mis à sa place entre-temps</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>the profile %1 cannot be used: %2</source>
        <translation>le profil %1 est inutilisable : %2</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>c&apos;est un dossier</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>%1:%2: [%3] %4=%5: a slot is a whole number from 1</source>
        <translation>%1:%2 : [%3] %4=%5 : un emplacement est un nombre entier à partir de 1</translation>
    </message>
    <message>
        <source>Unable to write to %1.
The picture&apos;s name &quot;%2&quot; cannot be kept in it: it holds a line break or is longer than %3 characters.</source>
        <translation>Impossible d&apos;écrire dans %1.
Le nom de l&apos;image « %2 » ne peut pas y être gardé : il contient un saut de ligne ou dépasse %3 caractères.</translation>
    </message>
    <message>
        <source>unknown key %1 in [%2]; did you mean %3? Known: %4</source>
        <translation>clé %1 inconnue dans [%2] ; vouliez-vous dire %3 ? Connues : %4</translation>
    </message>
    <message>
        <source>unknown key %1 in [%2]. Known: %3</source>
        <translation>clé %1 inconnue dans [%2]. Connues : %3</translation>
    </message>
    <message>
        <source>%1:%2: %3</source>
        <translation>%1:%2 : %3</translation>
    </message>
    <message>
        <source>[%1] Language=%2: %3</source>
        <translation>[%1] Language=%2 : %3</translation>
    </message>
</context>
<context>
    <name>stock</name>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a length in millimetres</source>
        <translation>%1 : « %2 » n&apos;est pas une longueur en millimètres</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a corner (left,top in millimetres)</source>
        <translation>%1 : « %2 » n&apos;est pas un coin (gauche,haut en millimètres)</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>illisible : %1</translation>
    </message>
    <message>
        <source>is larger than 64 MiB</source>
        <translation>dépasse 64 Mio</translation>
    </message>
    <message>
        <source>unknown section [%1]; a format is [%2]</source>
        <translation>section [%1] inconnue ; un format est [%2]</translation>
    </message>
    <message>
        <source>not a key of [%1]</source>
        <translation>pas une clé de [%1]</translation>
    </message>
    <message>
        <source>Slot%1 is given twice</source>
        <translation>Slot%1 est donné deux fois</translation>
    </message>
    <message>
        <source>unknown key %1</source>
        <translation>clé %1 inconnue</translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 est donné deux fois</translation>
    </message>
    <message>
        <source>has no [%1] section</source>
        <translation>n&apos;a pas de section [%1]</translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation>%1 manque</translation>
    </message>
    <message>
        <source>Slot%1 comes without Slot%2</source>
        <translation>Slot%1 vient sans Slot%2</translation>
    </message>
    <message>
        <source>there is no stock format &quot;%1&quot; (brivelo --stock-formats lists them)</source>
        <translation>il n&apos;y a pas de format de support « %1 » (brivelo --stock-formats les liste)</translation>
    </message>
    <message>
        <source>%1:%2: [Stock] %3=%4: %5</source>
        <translation>%1:%2 : [Stock] %3=%4 : %5</translation>
    </message>
    <message>
        <source>it is a format of envelopes</source>
        <translation>c&apos;est un format d&apos;enveloppes</translation>
    </message>
    <message>
        <source>it is a format of checks</source>
        <translation>c&apos;est un format de chèques</translation>
    </message>
    <message>
        <source>the format %1 has %2 slot(s)</source>
        <translation>le format %1 a %2 emplacement(s)</translation>
    </message>
    <message>
        <source>without a format the sheet has one slot</source>
        <translation>sans format, la feuille a un emplacement</translation>
    </message>
</context>
</TS>
